#pragma once
// The music sequencer: a text score of instruments, phrases, sections and a song order,
// rendered with the chip synthesizer into one seamless loop.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Synth.hpp"
#include "TextSource.hpp"

namespace skarnel::assetkit {

struct ScoreEvent {
    int step = 0;        ///< step within its phrase
    int length = 1;      ///< in steps
    double freq = 0;     ///< Hz; 0 for a drum hit (the instrument's own pitch)
    std::string instrument;
};

struct Phrase {
    std::string name;
    std::string instrument; ///< melodic instrument, or "drums" for a drum line
    int steps = 0;
    std::vector<ScoreEvent> events;
    int line = 0;
};

/// A score owns its instruments, phrases and sections by value; the song names sections.
struct Score {
    int rate = 44100;
    double peak = 0.8;
    double tempo = 120;   ///< beats per minute
    int stepsPerBeat = 4;
    std::map<std::string, Voice> instruments;
    std::map<char, std::string> drums;   ///< drum letter -> instrument
    std::map<std::string, Phrase> phrases;
    std::map<std::string, std::vector<std::string>> sections; ///< section -> phrases played together ("phrase" or "phrase@instrument")
    std::vector<std::string> song;       ///< section order

    double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    int sectionSteps(const std::string& section) const;
    int totalSteps() const;
    double seconds() const { return totalSteps() * stepSeconds(); }
};

Score parseScore(const TextSource& src);

/// The whole song as one loop: notes that ring past the end are folded back onto its start,
/// so playing it again and again has no seam.
std::vector<std::int16_t> renderScore(const Score& score);

} // namespace skarnel::assetkit
