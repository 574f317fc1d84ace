#pragma once
// The chip synthesizer shared by the sound effects and the music: voices with an oscillator,
// a pitch glide, vibrato, an arpeggio, an envelope and a low-pass filter.
#include <cstdint>
#include <string>
#include <vector>

#include "TextSource.hpp"

namespace skarnel::assetkit {

enum class Wave { Square, Triangle, Saw, Sine, Noise };

/// One voice. Times in seconds, frequencies in Hz, levels as fractions of full scale.
struct Voice {
    Wave wave = Wave::Square;
    double duty = 0.5, dutyEnd = -1;      ///< square duty cycle (0..1), swept to dutyEnd if >= 0
    double start = 0;                     ///< delay from the start of the effect
    double attack = 0.002, decay = 0, sustain = 1, hold = 0.1, release = 0.05;
    double freq = 440, freqEnd = -1;      ///< glides exponentially to freqEnd if > 0
    double glide = -1;                    ///< glide time; < 0: over attack + hold + release
    double vibratoRate = 0, vibratoDepth = 0; ///< Hz; fraction of the frequency
    double arpStep = 0;                   ///< seconds per arpeggio step (0: none)
    std::vector<double> arpSemitones;     ///< offsets cycled through, in semitones
    bool arpLoop = false;                 ///< cycle the arpeggio, or stay on its last step
    double volume = 1;
    double lowpass = 0;                   ///< one-pole cutoff (0: off)
    double highpass = 0;                  ///< one-pole cutoff (0: off)
    int crush = 0;                        ///< bits kept (0: off)
    std::uint32_t seed = 1;               ///< noise generator seed

    double length() const { return start + attack + hold + release; }
};

/// Reads one voice setting "key values..." into `v`; returns false if `key` is unknown.
/// Throws SourceError for a known key with bad values.
bool parseVoiceSetting(const TextSource& src, const SourceLine& line, Voice& v);

/// Adds the voice into `out` (sample rate `rate`), starting at sample `offset` plus the
/// voice's own start; grows `out` as needed.
void renderVoice(const Voice& v, int rate, std::vector<double>& out, std::size_t offset = 0);

/// Scales `samples` so that the loudest one is `peak` (0 < peak < 1) and fades the last few
/// milliseconds to silence; returns 16-bit samples.
std::vector<std::int16_t> finishSamples(std::vector<double> samples, double peak, int rate, bool fadeEdges);

/// The bytes of a mono 16-bit PCM WAV file.
std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int rate);

/// A sound effect: voices mixed together.
struct Effect {
    int rate = 44100;
    double peak = 0.7;
    std::vector<Voice> voices;
};

Effect parseEffect(const TextSource& src);
std::vector<std::int16_t> renderEffect(const Effect& effect);

/// Frequency of a note name such as "A4", "C#5" or "Eb3" (A4 = 440 Hz); false if not a note.
bool noteFrequency(const std::string& name, double& hz);

} // namespace skarnel::assetkit
