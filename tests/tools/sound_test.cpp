/*
 * Checks the path from sound text to samples: an effect or a score is parsed from text, rendered
 * to 16-bit samples, and then measured by length, peak and loudness or encoded as WAV bytes.
 * Inline texts are small enough that sample counts and event positions can be worked out by hand,
 * so those checks are mostly exact. The tests that load files from the content folder check ranges
 * instead, and also render twice to show that the output repeats. The error tests feed in broken
 * text and expect a SourceError carrying the file, the line and a telling phrase.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "Sequencer.hpp"
#include "Synth.hpp"

namespace skarnel::assetkit {
namespace {

const std::string kContent = SKARNEL_CONTENT_DIR;

// Largest distance from zero, scaled so that 32767 gives 1.0. Widening to int first lets -32768 be
// negated without overflow; it gives slightly more than 1. An empty vector gives 0.
double peakOf(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (auto v : s)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak / 32767.0;
}

// Root mean square of the half-open range [from, to), on the same scale as peakOf. The range must
// not be empty, because the sum is divided by its length, and `to` must not exceed the size of the
// vector. Summing in double keeps the squares from overflowing.
double rmsOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from)) / 32767.0;
}

// The expected values follow from A4 = 440 Hz and a factor of 2^(1/12) per semitone: C#5 lies 4
// semitones above, 440 * 2^(4/12) = 554.365, and Eb3 lies 18 below, 440 * 2^(-18/12) = 155.563.
TEST(Synth, NoteNamesGiveEqualTemperedFrequencies) {
    const std::pair<const char*, double> cases[] = {{"A4", 440.0},     {"A5", 880.0},
                                                    {"C4", 261.6256},  {"C#5", 554.3653},
                                                    {"Eb3", 155.5635}, {"G#2", 103.8262}};
    for (const auto& [name, hz] : cases) {
        double got = 0;
        ASSERT_TRUE(noteFrequency(name, got)) << name;
        EXPECT_NEAR(got, hz, 1e-3) << name;
    }
    double unused = 0;
    for (const char* bad : {"H4", "A", "Ax4", "C#", "440"})
        EXPECT_FALSE(noteFrequency(bad, unused)) << bad;
}

TEST(Synth, AnEffectLastsItsVoicesAndPeaksWhereItIsTold) {
    // The square lasts 0.01 + 0.1 + 0.09 = 0.2 s, so it ends at sample 4410. The noise starts at
    // 0.24 s, sample 5292. The three loudness windows below depend on these positions: inside the
    // square's hold, between the two voices, and inside the noise. Changing a time here means
    // moving the windows too.
    const Effect e = parseEffect(TextSource::fromText(
        "t.sfx", "rate 22050\npeak 0.5\n"
                 "voice\n  wave square\n  freq 440\n  attack 0.01\n  hold 0.1\n  release 0.09\n"
                 "voice\n  wave noise\n  freq 8000\n  start 0.24\n  attack 0.01\n  hold 0.02\n  "
                 "release 0.03\n"));
    const auto samples = renderEffect(e);
    EXPECT_EQ(samples.size(), 6615u); // (0.24 + 0.06) s at 22050 Hz
    EXPECT_NEAR(peakOf(samples), 0.5, 1e-4);
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    EXPECT_GT(rmsOf(samples, 500, 2000), 0.1);    // the square sounds
    EXPECT_LT(rmsOf(samples, 4500, 5200), 0.001); // the gap before the noise is silent
    EXPECT_GT(rmsOf(samples, 5400, 5900), 0.05);  // the noise sounds

    // The header takes 44 bytes and each mono sample two. Multi-byte header fields are
    // little-endian, so 22050 is stored as 34 then 86: 34 + 86 * 256 = 22050.
    const auto wav = encodeWav(samples, 22050);
    ASSERT_EQ(wav.size(), 44 + 2 * samples.size());
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[22], 1);                      // mono
    EXPECT_EQ(wav[24] | (wav[25] << 8), 22050); // sample rate
    EXPECT_EQ(wav[34], 16);                     // bits per sample
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
}

TEST(Synth, ErrorsNameTheFileAndLine) {
    // Each case holds the source text, the line the error must name, counted from 1, and words its
    // message must contain. Matching only part of the message leaves the rest of the wording free
    // to change.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"voice\n  wave sawtooth\n", 2, "one of square"},
        {"voice\n  freq 440\n  wobble 3\n", 3, "unknown voice setting 'wobble'"},
        {"peak 1.2\nvoice\n", 1, "at most 0.95"},
        {"freq 440\n", 1, "belongs in a voice"},
        {"voice\n  duty 1.5\n", 2, "between 0 and 1"},
        {"voice\n  release -1\n", 2, "0 or more"},
        {"rate 8000\n", 1, "22050 or 44100"},
    };
    for (const auto& [text, line, words] : cases) {
        try {
            parseEffect(TextSource::fromText("s.sfx", text));
            // Reached when parsing succeeds. This failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error for:\n" << text;
        } catch (const SourceError& e) {
            EXPECT_EQ(e.file(), "s.sfx");
            EXPECT_EQ(e.line(), line) << e.what();
            EXPECT_NE(e.message().find(words), std::string::npos) << e.what();
        }
    }
}

TEST(Synth, EveryGameEffectIsShortPunchyAndBelowFullScale) {
    const char* names[] = {"button",   "jump",       "playerShot2", "playerHit",  "playerDeath",
                           "warning",  "smallHeart", "heartChest",  "shardChest", "enemyHit",
                           "enemyDie", "potHit",     "axeThrow",    "plantShoot", "dragonShot"};
    for (const char* name : names) {
        const Effect e = parseEffect(TextSource::load(kContent + "/sounds/" + name + ".sfx"));
        // The length is taken from the rendered samples and the effect's own rate, so the limits
        // hold for what would be heard rather than for the times written in the file.
        const auto samples = renderEffect(e);
        const double seconds = static_cast<double>(samples.size()) / e.rate;
        EXPECT_GE(seconds, 0.05) << name;
        EXPECT_LE(seconds, 1.5) << name;
        const double peak = peakOf(samples);
        EXPECT_LT(peak, 0.9) << name;
        EXPECT_GT(peak, 0.3) << name;
        EXPECT_EQ(samples.front(), 0) << name; // no click at either end
        EXPECT_EQ(samples.back(), 0) << name;
        EXPECT_EQ(encodeWav(samples, e.rate), encodeWav(renderEffect(e), e.rate))
            << name << " is not deterministic";
    }
}

// At 120 beats a minute and 4 steps a beat, one step lasts 60 / 120 / 4 = 0.125 s. Both phrases
// have 8 steps, as the '|' takes none, and the section is played twice: 16 steps, 2 s.
const char* kTinyScore = "tempo 120\nsteps 4\nrate 22050\npeak 0.6\n"
                         "instrument lead\n  wave square\n  attack 0.001\n  release 0.3\n"
                         "instrument kick\n  wave sine\n  freq 100\n  hold 0.02\n  release 0.05\n"
                         "drum k kick\n"
                         "phrase tune lead\n  A4 - - . | C5 . . E5\n"
                         "phrase beat drums\n  k . . . k . . .\n"
                         "section s tune beat\n"
                         "song s*2\n";

TEST(Sequencer, ReadsTiesRestsAndRepeats) {
    const Score score = parseScore(TextSource::fromText("t.score", kTinyScore));
    EXPECT_DOUBLE_EQ(score.stepSeconds(), 0.125);
    EXPECT_EQ(score.totalSteps(), 16);
    EXPECT_DOUBLE_EQ(score.seconds(), 2.0);
    const Phrase& tune = score.phrases.at("tune");
    EXPECT_EQ(tune.steps, 8);
    // A4 and its two ties form one event of length 3, rests create no event, and C5 and E5 start
    // at steps 4 and 7. The size is asserted first because the checks below index into the events.
    ASSERT_EQ(tune.events.size(), 3u);
    EXPECT_EQ(tune.events[0].step, 0);
    EXPECT_EQ(tune.events[0].length, 3);
    EXPECT_NEAR(tune.events[0].freq, 440.0, 1e-9);
    EXPECT_EQ(tune.events[1].step, 4);
    EXPECT_EQ(tune.events[2].step, 7);
    EXPECT_EQ(score.phrases.at("beat").events.size(), 2u);
}

TEST(Sequencer, RendersOneSeamlessLoop) {
    const Score score = parseScore(TextSource::fromText("t.score", kTinyScore));
    const auto samples = renderScore(score);
    ASSERT_EQ(samples.size(), 44100u); // 2 s at 22050 Hz
    EXPECT_NEAR(peakOf(samples), 0.6, 1e-4);

    // A single note on the last step rings 0.3 s past the end of the loop: that tail is
    // folded onto the start, which would otherwise be silent.
    const Score tail = parseScore(TextSource::fromText(
        "tail.score",
        "tempo 120\nrate 22050\ninstrument lead\n  wave square\n  attack 0.001\n  release 0.3\n"
        "phrase p lead\n  . . . . . . . A4\nsection s p\nsong s\n"));
    // Eight steps of 0.125 s make 1 s, or 22050 samples. The note starts at step 7, 0.875 s, which
    // is about sample 19294, so the last window lies within it.
    const auto looped = renderScore(tail);
    ASSERT_EQ(looped.size(), 22050u);
    EXPECT_GT(rmsOf(looped, 1000, 2000), 0.01);   // 0.05 .. 0.09 s: the folded tail
    EXPECT_LT(rmsOf(looped, 11000, 18000), 1e-6); // 0.5 .. 0.8 s: silence
    EXPECT_GT(rmsOf(looped, 20000, 22050), 0.05); // the note itself
}

TEST(Sequencer, ErrorsNameTheFileAndLine) {
    const std::string head = "instrument lead\n  wave square\n";
    const std::tuple<std::string, int, const char*> cases[] = {
        {head + "phrase a lead\n  A4 H4\n", 4, "'H4' is not a note"},
        {head + "phrase a lead\n  A4\nphrase b lead\n  A4 A4\nsection s a b\n", 7, "has 2 steps"},
        {head + "phrase a drums\n  k\n", 4, "unknown drum 'k'"},
        {head + "phrase a bass\n", 3, "unknown instrument 'bass'"},
        {head + "phrase a lead\n  A4\nsection s a\nsong s t\n", 6, "unknown section 't'"},
        {head + "phrase a lead\n  A4\nsection s a@organ\n", 5, "unknown instrument 'organ'"},
        {"tempo 500\n", 1, "between 30 and 300"},
    };
    for (const auto& [text, line, words] : cases) {
        try {
            parseScore(TextSource::fromText("m.score", text));
            ADD_FAILURE() << "no error for:\n" << text;
        } catch (const SourceError& e) {
            EXPECT_EQ(e.file(), "m.score");
            EXPECT_EQ(e.line(), line) << e.what();
            EXPECT_NE(e.message().find(words), std::string::npos) << e.what();
        }
    }
}

TEST(Sequencer, TheGameMusicIsAMinuteLongLoopWithMelodyBassAndDrums) {
    const Score score = parseScore(TextSource::load(kContent + "/music/music1.score"));
    EXPECT_GE(score.seconds(), 60.0);
    std::set<std::string> sounding; // instruments that play in the song
    for (const auto& section : score.song)
        for (const auto& entry : score.sections.at(section)) {
            // An entry may read phrase@instrument. Cutting at '@' leaves the phrase name; without
            // an '@', find returns npos and substr keeps the whole entry. The instruments
            // collected are those stored in the phrase's events.
            const Phrase& p = score.phrases.at(entry.substr(0, entry.find('@')));
            for (const auto& e : p.events)
                sounding.insert(e.instrument);
        }
    for (const char* part : {"lead", "bass", "kick", "snare", "hat"})
        EXPECT_TRUE(sounding.count(part)) << part;

    const auto samples = renderScore(score);
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::llround(score.seconds() * score.rate)));
    EXPECT_LT(peakOf(samples), 0.9);
    // One thirty-second of the loop, rounded down. The loop condition keeps the last window inside
    // the samples, so at most 31 samples at the end go unmeasured.
    const std::size_t bar = samples.size() / 32;
    for (std::size_t i = 0; i + bar <= samples.size(); i += bar)
        EXPECT_GT(rmsOf(samples, i, i + bar), 0.05) << "quiet bar at " << i;
    EXPECT_EQ(samples, renderScore(score)) << "the music is not deterministic";
}

} // namespace
} // namespace skarnel::assetkit
