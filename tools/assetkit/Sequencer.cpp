/*
 * Reads a text score into instruments, phrases, sections and a song, and renders the song as one
 * loop of samples. parseScore goes line by line with a mode that says how to read a line that
 * opens with no keyword; names must be defined before they are used, so renderScore can look them
 * up with at(). renderScore walks sections, phrases and events, places events by their step and
 * folds sound that passes the end back to the start.
 */
#include "Sequencer.hpp"

#include <cmath>

namespace skarnel::assetkit {

namespace {

// Without an '@', find gives npos and substr keeps the whole entry.
std::string phraseOf(const std::string& entry) { return entry.substr(0, entry.find('@')); }

} // namespace

// The first phrase speaks for all of them, because parseScore refuses a section whose phrases
// differ in steps.
int Score::sectionSteps(const std::string& section) const {
    const auto& names = sections.at(section);
    return names.empty() ? 0 : phrases.at(phraseOf(names.front())).steps;
}

int Score::totalSteps() const {
    int total = 0;
    // Repeats are already written out in song, so a plain sum is enough.
    for (const auto& s : song) total += sectionSteps(s);
    return total;
}

Score parseScore(const TextSource& src) {
    Score score;
    // Block keywords are tested before the mode, so they end an instrument or phrase wherever they
    // stand. instrument is set whenever the mode is Instrument, and phrase whenever it is Phrase;
    // the dereferences below rely on that.
    enum class Mode { Top, Instrument, Phrase } mode = Mode::Top;
    Voice* instrument = nullptr;
    Phrase* phrase = nullptr;
    // Called at each block keyword and once after the last line, because only then is it known
    // that a phrase got no steps.
    auto finishPhrase = [&]() {
        if (phrase && phrase->steps == 0) src.fail(phrase->line, "phrase '" + phrase->name + "' has no steps");
        phrase = nullptr;
    };
    for (const SourceLine& line : src.lines()) {
        const auto w = words(line.text);
        const std::string& k = w[0];
        if (k == "instrument") {
            finishPhrase();
            if (w.size() != 2) src.fail(line.number, "'instrument' takes a name");
            if (score.instruments.count(w[1])) src.fail(line.number, "instrument '" + w[1] + "' is defined twice");
            instrument = &score.instruments[w[1]];
            // The count includes the new entry, so the first instrument gets 1 and the second 2.
            // Reordering the instruments in a score therefore changes the seeds they start with.
            instrument->seed = static_cast<std::uint32_t>(score.instruments.size());
            mode = Mode::Instrument;
        } else if (k == "phrase") {
            finishPhrase();
            if (w.size() != 3) src.fail(line.number, "'phrase' takes a name and an instrument (or 'drums')");
            if (score.phrases.count(w[1])) src.fail(line.number, "phrase '" + w[1] + "' is defined twice");
            if (w[2] != "drums" && !score.instruments.count(w[2]))
                src.fail(line.number, "unknown instrument '" + w[2] + "'");
            phrase = &score.phrases[w[1]];
            phrase->name = w[1];
            phrase->instrument = w[2];
            phrase->line = line.number;
            mode = Mode::Phrase;
        } else if (k == "drum") {
            finishPhrase();
            mode = Mode::Top;
            // '.' and '-' mean rest and hold in a phrase, so they cannot name a drum.
            if (w.size() != 3 || w[1].size() != 1 || w[1] == "." || w[1] == "-")
                src.fail(line.number, "'drum' takes a letter and an instrument");
            if (!score.instruments.count(w[2])) src.fail(line.number, "unknown instrument '" + w[2] + "'");
            score.drums[w[1][0]] = w[2];
        } else if (k == "section") {
            finishPhrase();
            mode = Mode::Top;
            if (w.size() < 3) src.fail(line.number, "'section' takes a name and the phrases played together");
            std::vector<std::string> names(w.begin() + 2, w.end());
            // -1 means that no phrase has been seen yet; the first one sets the count that the
            // others must match.
            int steps = -1;
            for (const auto& entry : names) {
                // "phrase@instrument" plays a melodic phrase on another instrument.
                const std::string n = entry.substr(0, entry.find('@'));
                auto it = score.phrases.find(n);
                if (it == score.phrases.end()) src.fail(line.number, "unknown phrase '" + n + "'");
                if (const auto at = entry.find('@'); at != std::string::npos) {
                    const std::string inst = entry.substr(at + 1);
                    if (!score.instruments.count(inst)) src.fail(line.number, "unknown instrument '" + inst + "'");
                    if (it->second.instrument == "drums") src.fail(line.number, "a drum phrase keeps its own instruments");
                }
                if (steps >= 0 && it->second.steps != steps)
                    src.fail(line.number, "phrase '" + n + "' has " + std::to_string(it->second.steps) +
                                              " steps, the others " + std::to_string(steps));
                steps = it->second.steps;
            }
            score.sections[w[1]] = names;
        } else if (k == "song") {
            finishPhrase();
            mode = Mode::Top;
            for (std::size_t i = 1; i < w.size(); ++i) {
                std::string name = w[i];
                int times = 1;
                // "verse*2" is stored as two entries "verse". Further 'song' lines add to the same
                // list.
                if (const auto star = name.find('*'); star != std::string::npos) {
                    if (!parseInt(name.substr(star + 1), times) || times < 1)
                        src.fail(line.number, "'" + w[i] + "': a repeat reads section*count");
                    name = name.substr(0, star);
                }
                if (!score.sections.count(name)) src.fail(line.number, "unknown section '" + name + "'");
                for (int t = 0; t < times; ++t) score.song.push_back(name);
            }
        } else if (mode == Mode::Top && (k == "tempo" || k == "steps" || k == "rate" || k == "peak")) {
            // These four words are settings in Top mode alone; inside an instrument or a phrase
            // they are read as that block's own content.
            double d = 0;
            if (w.size() != 2 || !parseDouble(w[1], d)) src.fail(line.number, "'" + k + "' takes a number");
            if (k == "tempo") {
                if (d < 30 || d > 300) src.fail(line.number, "'tempo' lies between 30 and 300 beats per minute");
                score.tempo = d;
            } else if (k == "steps") {
                if (d < 1 || d > 16 || d != std::floor(d)) src.fail(line.number, "'steps' (per beat) is a whole number from 1 to 16");
                score.stepsPerBeat = static_cast<int>(d);
            } else if (k == "rate") {
                if (d != 22050 && d != 44100) src.fail(line.number, "'rate' is 22050 or 44100");
                score.rate = static_cast<int>(d);
            } else {
                if (d <= 0 || d > 0.95) src.fail(line.number, "'peak' lies above 0 and at most 0.95 (full scale is 1)");
                score.peak = d;
            }
        } else if (mode == Mode::Instrument) {
            if (!parseVoiceSetting(src, line, *instrument)) src.fail(line.number, "unknown instrument setting '" + k + "'");
        } else if (mode == Mode::Phrase) {
            // "A4 - . -" gives 4 steps and one event: A4 starts at step 0 with length 1, the '-'
            // at step 1 makes it 2, the '.' is a rest, and the last '-' finds the note ending at
            // step 2 instead of 3 and lengthens nothing. It still takes its step, as does every
            // token but the bar line.
            for (const auto& token : w) {
                if (token == "|") continue; // bar line, for reading only
                const int step = phrase->steps++;
                if (token == "-") { // the previous note goes on
                    if (phrase->instrument != "drums" && !phrase->events.empty() &&
                        phrase->events.back().step + phrase->events.back().length == step)
                        ++phrase->events.back().length;
                    continue;
                }
                if (token == ".") continue;
                if (phrase->instrument == "drums") {
                    for (char c : token) { // several letters sound together
                        auto it = score.drums.find(c);
                        if (it == score.drums.end()) src.fail(line.number, std::string("unknown drum '") + c + "'");
                        // Frequency 0 makes renderScore keep the instrument's own pitch and hold.
                        // The letter is looked up now, so its 'drum' line must come before the
                        // rows that use it.
                        phrase->events.push_back({step, 1, 0, it->second});
                    }
                } else {
                    double hz = 0;
                    if (!noteFrequency(token, hz)) src.fail(line.number, "'" + token + "' is not a note (such as A4, C#5, Eb3), '-' or '.'");
                    phrase->events.push_back({step, 1, hz, phrase->instrument});
                }
            }
        } else {
            src.fail(line.number, "unknown line '" + k + "'");
        }
    }
    finishPhrase();
    if (score.song.empty()) src.fail(src.lines().empty() ? 0 : src.lines().back().number, "the score has no 'song' line");
    return score;
}

std::vector<std::int16_t> renderScore(const Score& score) {
    const double stepSeconds = score.stepSeconds();
    const std::size_t loopSamples = static_cast<std::size_t>(std::llround(score.seconds() * score.rate));
    std::vector<double> mix(loopSamples, 0.0);
    int sectionStart = 0;
    for (const auto& section : score.song) {
        for (const auto& entry : score.sections.at(section)) {
            const Phrase& phrase = score.phrases.at(phraseOf(entry));
            const auto at = entry.find('@');
            for (const ScoreEvent& e : phrase.events) {
                // Voice is copied so that the changes for one note do not reach the score. An
                // instrument after '@' takes the place of the one named in the phrase's events.
                Voice v = score.instruments.at(at == std::string::npos ? e.instrument : entry.substr(at + 1));
                if (e.freq > 0) {
                    // The sweep is kept as a ratio, which must be taken before freq is
                    // overwritten: an instrument going from 200 to 100 Hz has 0.5, so a note of
                    // 440 Hz ends at 220.
                    const double ratio = v.freqEnd > 0 ? v.freqEnd / v.freq : 0;
                    v.freq = e.freq;
                    if (ratio > 0) v.freqEnd = e.freq * ratio;
                    // The attack counts as part of the note: two steps of 0.125 s with an attack
                    // of 0.01 s leave a hold of 0.24 s. An attack longer than the note gives a
                    // hold of 0.
                    v.hold = std::max(0.0, e.length * stepSeconds - v.attack);
                }
                // This is a time in seconds, unlike the outer at, which is a position in entry. It
                // is worked out from the full step count, so rounding to samples does not add up
                // along the song.
                const double at = (sectionStart + e.step) * stepSeconds;
                renderVoice(v, score.rate, mix, static_cast<std::size_t>(std::llround(at * score.rate)));
            }
        }
        sectionStart += score.sectionSteps(section);
    }
    // Sound past the end is added to the start, so that tails carry on when the loop repeats: with
    // 1000 loop samples, index 1005 goes to 5. The remainder also handles tails longer than the
    // whole loop. finishSamples comes after this so that it works on the final sums.
    for (std::size_t i = loopSamples; i < mix.size(); ++i) mix[i % loopSamples] += mix[i];
    mix.resize(loopSamples);
    return finishSamples(std::move(mix), score.peak, score.rate, false);
}

} // namespace skarnel::assetkit
