/*
 * Turns a text description of voices into 16-bit sound samples and can wrap samples as a WAV file.
 * Parsing fills one set of settings for each voice; rendering then adds every voice into a shared
 * buffer of doubles, which may exceed full scale while mixing. Only afterwards is the finished mix
 * faded, scaled to the wanted peak and rounded, so the balance between voices depends on their
 * volumes and the loudness on the peak alone.
 */
#include "Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skarnel::assetkit {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kEdgeFade = 0.004; // seconds faded in and out at an effect's ends

/// Band-limited step correction (PolyBLEP) for a phase t in [0, 1) advancing dt per sample.
double polyBlep(double t, double dt) {
    if (t < dt) {
        // Just after a jump, t / dt runs from 0 to 1 and the correction from -1 to 0. A square
        // wave at phase 0 thus becomes 1 - 1 = 0, the middle of its jump.
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        // Just before a jump the correction climbs from 0 towards 1. Samples further than one step
        // from the jump are left alone.
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Loudness factor t seconds after the voice starts. The decay runs inside the hold time and does
// not lengthen the voice; a hold shorter than the decay cuts it off. An attack of 0 skips the
// division, since t is then never below it.
double envelope(const Voice& v, double t) {
    if (t < 0) return 0;
    if (t < v.attack) return t / v.attack;
    double level = v.sustain;
    const double afterAttack = t - v.attack;
    if (v.decay > 0 && afterAttack < v.decay) {
        const double k = afterAttack / v.decay;
        // The squared term falls fast and then flattens: halfway towards a sustain of 0.4 the
        // level is 0.4 + 0.6 * 0.25 = 0.55.
        level = v.sustain + (1.0 - v.sustain) * (1.0 - k) * (1.0 - k);
    }
    const double gate = v.attack + v.hold;
    if (t < gate) return level;
    // Level reached at the end of the gate, then a curved release to silence.
    double atGate = v.sustain;
    // The release must start from the level actually reached, or there would be an audible jump.
    // With hold 0.1, decay 0.2 and sustain 0 it starts from 0.25.
    if (v.decay > 0 && v.hold < v.decay) {
        const double k = v.hold / v.decay;
        atGate = v.sustain + (1.0 - v.sustain) * (1.0 - k) * (1.0 - k);
    }
    if (v.release <= 0) return 0;
    const double r = (t - gate) / v.release;
    if (r >= 1) return 0;
    return atGate * (1.0 - r) * (1.0 - r);
}

bool parseWave(const std::string& s, Wave& w) {
    if (s == "square") w = Wave::Square;
    else if (s == "triangle") w = Wave::Triangle;
    else if (s == "saw") w = Wave::Saw;
    else if (s == "sine") w = Wave::Sine;
    else if (s == "noise") w = Wave::Noise;
    else return false;
    return true;
}

} // namespace

// Reads names such as A4, C#5 or Bb3, with a capital letter and an octave from 0 to 9. `hz` is
// written only on success.
bool noteFrequency(const std::string& name, double& hz) {
    if (name.size() < 2) return false;
    static const int base[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return false;
    int semis = base[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') { ++semis; ++i; }
    else if (name[i] == 'b') { --semis; ++i; }
    int octave = 0;
    if (!parseInt(std::string_view(name).substr(i), octave) || octave < 0 || octave > 9) return false;
    // C4 is 60 and A4 is 12 * 5 + 9 = 69, the 440 Hz reference. An accidental may cross the
    // octave: Cb4 gives 59, the same note as B3.
    const int midi = 12 * (octave + 1) + semis;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// Returns false only for a setting name it does not know, leaving that message to the caller;
// wrong values of a known setting fail here.
bool parseVoiceSetting(const TextSource& src, const SourceLine& line, Voice& v) {
    const auto w = words(line.text);
    const std::string& k = w[0];
    std::vector<double> n;
    auto numbers = [&](std::size_t lo, std::size_t hi) {
        if (w.size() - 1 < lo || w.size() - 1 > hi)
            src.fail(line.number, "'" + k + "' takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) + " values");
        for (std::size_t i = 1; i < w.size(); ++i) {
            double d = 0;
            // Plain numbers are tried first, then note names, so 'freq A4' and 'freq 440' mean the
            // same.
            if (!parseDouble(w[i], d) && !noteFrequency(w[i], d))
                src.fail(line.number, "'" + w[i] + "' is not a number");
            n.push_back(d);
        }
    };
    auto nonNegative = [&]() {
        for (double d : n)
            if (d < 0) src.fail(line.number, "'" + k + "' takes values of 0 or more");
    };
    if (k == "wave") {
        if (w.size() != 2 || !parseWave(w[1], v.wave))
            src.fail(line.number, "'wave' is one of square, triangle, saw, sine, noise");
    } else if (k == "duty") {
        numbers(1, 2);
        for (double d : n)
            if (d <= 0 || d >= 1) src.fail(line.number, "'duty' lies between 0 and 1");
        v.duty = n[0];
        // -1 stands for no sweep; renderVoice tests for a value above 0. Writing it each time lets
        // a later line cancel an earlier sweep.
        v.dutyEnd = n.size() > 1 ? n[1] : -1;
    } else if (k == "freq") {
        numbers(1, 2);
        // renderVoice divides by the start frequency when it glides, so zero cannot be accepted.
        for (double d : n)
            if (d <= 0) src.fail(line.number, "'freq' takes frequencies above 0 Hz or note names");
        v.freq = n[0];
        v.freqEnd = n.size() > 1 ? n[1] : -1;
    } else if (k == "vibrato") {
        numbers(2, 2);
        nonNegative();
        v.vibratoRate = n[0];
        v.vibratoDepth = n[1];
    } else if (k == "arp" || k == "arploop") {
        // One step time followed by 1 to 31 semitone offsets. Offsets may be negative, so only the
        // step time is checked.
        numbers(2, 32);
        if (n[0] <= 0) src.fail(line.number, "'" + k + "' needs a step time above 0");
        v.arpStep = n[0];
        v.arpSemitones.clear();
        for (std::size_t i = 1; i < n.size(); ++i) v.arpSemitones.push_back(n[i]);
        v.arpLoop = k == "arploop";
    } else if (k == "crush") {
        numbers(1, 1);
        if (n[0] < 1 || n[0] > 16) src.fail(line.number, "'crush' keeps 1 to 16 bits");
        v.crush = static_cast<int>(n[0]);
    } else if (k == "seed") {
        numbers(1, 1);
        v.seed = static_cast<std::uint32_t>(n[0]);
    } else {
        // The remaining settings are single values of 0 or more and share one check; an unknown
        // name returns before its values are looked at.
        double* target = nullptr;
        if (k == "start") target = &v.start;
        else if (k == "attack") target = &v.attack;
        else if (k == "decay") target = &v.decay;
        else if (k == "sustain") target = &v.sustain;
        else if (k == "hold") target = &v.hold;
        else if (k == "release") target = &v.release;
        else if (k == "glide") target = &v.glide;
        else if (k == "volume") target = &v.volume;
        else if (k == "lowpass") target = &v.lowpass;
        else if (k == "highpass") target = &v.highpass;
        else return false;
        numbers(1, 1);
        nonNegative();
        *target = n[0];
    }
    return true;
}

// Adds the voice to `out` and leaves what is there in place, so voices can be mixed in any order.
// The buffer grows with silence when the voice ends beyond it and is never shortened.
void renderVoice(const Voice& v, int rate, std::vector<double>& out, std::size_t offset) {
    const std::size_t first = offset + static_cast<std::size_t>(std::llround(v.start * rate));
    // Decay is left out because envelope counts it as part of the hold. A span of 0 gives no
    // samples, so the divisions by it in the loop are not reached.
    const double span = v.attack + v.hold + v.release;
    const std::size_t count = static_cast<std::size_t>(std::llround(span * rate));
    if (out.size() < first + count) out.resize(first + count, 0.0);
    const double glideTime = v.glide > 0 ? v.glide : span;
    const double dtSample = 1.0 / rate;
    double phase = 0;
    std::uint32_t noiseState = v.seed * 2654435761u + 12345u;
    double noiseValue = 0;
    double low = 0, highIn = 0, highOut = 0;
    // Share of the distance to the input that the filter covers per sample: about 0.13 for 1000 Hz
    // at rate 44100. With the filter off it is 1, which follows the input exactly.
    const double lowK = v.lowpass > 0 ? 1.0 - std::exp(-kTwoPi * v.lowpass / rate) : 1.0;
    const double highK = v.highpass > 0 ? 1.0 / (1.0 + kTwoPi * v.highpass / rate) : 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dtSample;
        double f = v.freq;
        if (v.freqEnd > 0) {
            const double g = std::min(1.0, t / glideTime);
            // The pitch moves by equal ratios in equal times: from 440 to 110 Hz it passes 220
            // halfway. After the glide time it stays at the end frequency.
            f = v.freq * std::pow(v.freqEnd / v.freq, g);
        }
        if (v.arpStep > 0 && !v.arpSemitones.empty()) {
            std::size_t step = static_cast<std::size_t>(t / v.arpStep);
            // With offsets 0, 4, 7 and a step of 0.05 s, t = 0.17 is step 3: a loop starts again
            // at 0, otherwise the last offset, 7, is held.
            step = v.arpLoop ? step % v.arpSemitones.size() : std::min(step, v.arpSemitones.size() - 1);
            f *= std::pow(2.0, v.arpSemitones[step] / 12.0);
        }
        // The depth is a fraction of the frequency, so 0.02 swings it 2 percent up and down.
        if (v.vibratoRate > 0) f *= 1.0 + v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t);
        // Pitched waves are capped at half the sample rate and noise at one new level per sample.
        // With at most 1 added, the single subtraction after the phase step is enough to wrap it.
        const double dt = std::min(v.wave == Wave::Noise ? 1.0 : 0.5, f * dtSample);
        double s = 0;
        switch (v.wave) {
        case Wave::Square: {
            double duty = v.duty;
            if (v.dutyEnd > 0) duty += (v.dutyEnd - v.duty) * std::min(1.0, t / span);
            s = phase < duty ? 1.0 : -1.0;
            s += polyBlep(phase, dt);
            // The falling edge lies at phase `duty`, so the phase is shifted to put that edge at
            // 0, and the sign is opposite to the rising edge.
            s -= polyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
            break;
        }
        // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has no jumps, so it needs no step
        // correction.
        case Wave::Triangle: s = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; break;
        case Wave::Saw: s = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
        case Wave::Sine: s = std::sin(kTwoPi * phase); break;
        case Wave::Noise: s = noiseValue; break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= 1.0;
            if (v.wave == Wave::Noise) { // a new random level once per period
                noiseState = noiseState * 1664525u + 1013904223u;
                // The upper 24 bits give a level from -1 to just below 1; the low bits of such a
                // generator are its least random.
                noiseValue = static_cast<double>(noiseState >> 8) / static_cast<double>(1u << 23) - 1.0;
            }
        }
        if (v.crush > 0) {
            // Four bits give steps of 1/8, so 0.3 becomes 0.25. This precedes the filters, which
            // can then soften the steps.
            const double levels = std::pow(2.0, v.crush - 1);
            s = std::round(s * levels) / levels;
        }
        low += lowK * (s - low);
        s = v.lowpass > 0 ? low : s;
        if (v.highpass > 0) {
            // Passes changes on and lets a constant level die away.
            highOut = highK * (highOut + s - highIn);
            highIn = s;
            s = highOut;
        }
        // The envelope comes after the filters, so their ringing fades with the voice.
        out[first + i] += s * v.volume * envelope(v, t);
    }
}

std::vector<std::int16_t> finishSamples(std::vector<double> samples, double peak, int rate, bool fadeEdges) {
    if (fadeEdges) {
        // 176 samples at 44100 Hz. Half the length is the most allowed, so that the two fades of a
        // short sound do not overlap.
        const std::size_t fade = std::min(samples.size() / 2, static_cast<std::size_t>(kEdgeFade * rate));
        for (std::size_t i = 0; i < fade; ++i) {
            const double k = static_cast<double>(i) / static_cast<double>(fade);
            samples[i] *= k;
            samples[samples.size() - 1 - i] *= k;
        }
    }
    // Measured after the fade, so the loudest remaining sample lands on the peak. Silence gets
    // gain 0 instead of a division by zero.
    double loudest = 0;
    for (double s : samples) loudest = std::max(loudest, std::abs(s));
    const double gain = loudest > 0 ? peak / loudest : 0;
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i] * gain, -1.0, 1.0) * 32767.0));
    return out;
}

// Builds the 44-byte header and then the samples. The helpers advance the shared position `at`, so
// the order of the calls is the layout of the file.
std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int rate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> b(44 + dataBytes);
    std::size_t at = 0;
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) b[at++] = static_cast<std::uint8_t>(s[i]);
    };
    auto u32 = [&](std::uint32_t v) {
        // Shifting writes the low byte first, as WAV requires, whatever the byte order of the
        // machine.
        for (int i = 0; i < 4; ++i) b[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto u16 = [&](std::uint16_t v) {
        b[at++] = static_cast<std::uint8_t>(v);
        b[at++] = static_cast<std::uint8_t>(v >> 8);
    };
    text("RIFF");
    // The size counts what follows this field, which is the 44 header bytes less the first 8, plus
    // the data.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);                                    // PCM
    u16(1);                                    // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2); // bytes per second
    u16(2);                                    // bytes per frame
    u16(16);                                   // bits per sample
    text("data");
    u32(dataBytes);
    for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
    return b;
}

// 'rate' and 'peak' apply to the whole effect and are recognised only before the first 'voice';
// later they are refused as unknown voice settings.
Effect parseEffect(const TextSource& src) {
    Effect e;
    bool inVoice = false;
    for (const SourceLine& line : src.lines()) {
        const auto w = words(line.text);
        if (w[0] == "voice") {
            if (w.size() != 1) src.fail(line.number, "'voice' takes nothing; its settings follow");
            e.voices.emplace_back();
            // Numbering the seeds from 1 gives noise voices different sequences by default. A
            // 'seed' line in the voice replaces the number.
            e.voices.back().seed = static_cast<std::uint32_t>(e.voices.size());
            inVoice = true;
        } else if (w[0] == "rate" && !inVoice) {
            int r = 0;
            if (w.size() != 2 || !parseInt(w[1], r) || (r != 22050 && r != 44100))
                src.fail(line.number, "'rate' is 22050 or 44100");
            e.rate = r;
        } else if (w[0] == "peak" && !inVoice) {
            double p = 0;
            if (w.size() != 2 || !parseDouble(w[1], p) || p <= 0 || p > 0.95)
                src.fail(line.number, "'peak' lies above 0 and at most 0.95 (full scale is 1)");
            e.peak = p;
        } else if (!inVoice) {
            src.fail(line.number, "'" + w[0] + "' belongs in a voice (start one with 'voice')");
        } else if (!parseVoiceSetting(src, line, e.voices.back())) {
            src.fail(line.number, "unknown voice setting '" + w[0] + "'");
        }
    }
    if (e.voices.empty()) src.fail(src.lines().empty() ? 0 : src.lines().back().number, "the effect has no voice");
    return e;
}

// Voices start together unless delayed by their own 'start', and the sound is as long as the voice
// that ends last.
std::vector<std::int16_t> renderEffect(const Effect& effect) {
    std::vector<double> mix;
    for (const Voice& v : effect.voices) renderVoice(v, effect.rate, mix);
    return finishSamples(std::move(mix), effect.peak, effect.rate, true);
}

} // namespace skarnel::assetkit
