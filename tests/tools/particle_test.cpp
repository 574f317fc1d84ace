/*
 * Runs checkParticleConfig over the particle files in the content directory, then over damaged
 * copies of one of them. The first test holds the set of .pex names to a fixed list and wants each
 * file accepted. The other two read circleParticle.pex once, edit its text in memory by plain
 * string search, and expect a SourceError whose file, line or message points at the damage. Since
 * the edits match exact text, changing that .pex file can require changes here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Particles.hpp"
#include "TextSource.hpp"

namespace skarnel::assetkit {
namespace {

const std::string kContent = SKARNEL_CONTENT_DIR;

// A file that cannot be opened yields an empty string, not an error, so a wrong path shows up
// later as a failed check.
std::string readText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

/// The text with the line holding `<element ` removed.
std::string withoutElement(const std::string& xml, const std::string& element) {
    // The trailing space keeps a name from matching a longer one: "speed" finds `<speed ` but not
    // `<speedVariance `.
    const auto at = xml.find("<" + element + " ");
    if (at == std::string::npos) return xml;
    // When the element is on the first line, rfind gives npos, and adding 1 wraps it to 0, the
    // start of the text.
    const auto begin = xml.rfind('\n', at) + 1;
    const auto end = xml.find('\n', at) + 1;
    return xml.substr(0, begin) + xml.substr(end);
}

// Changes the first match only, and returns the text as it was when there is none; the callers
// compare the result with the original to notice that.
std::string replaced(std::string xml, const std::string& from, const std::string& to) {
    const auto at = xml.find(from);
    if (at != std::string::npos) xml.replace(at, from.size(), to);
    return xml;
}

TEST(ParticleCheck, EveryGameConfigurationPasses) {
    const std::set<std::string> expected = {
        "smallEnemyParticle", "enemyParticle",     "bigEnemyParticle", "heartParticle",
        "bigCircleParticle",  "circleParticle",    "stoneParticle",    "bookParticle",
        "doorParticle",       "explosionParticle", "dirtParticle",     "fireArrowParticle"};
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(kContent + "/particles")) {
        if (entry.path().extension() != ".pex") continue;
        found.insert(entry.path().stem().string());
        EXPECT_NO_THROW(checkParticleConfig(entry.path().string(), readText(entry.path().string())))
            << entry.path();
    }
    // Set equality fails both ways: a listed file that is gone, and a new .pex file not yet added
    // to the list.
    EXPECT_EQ(found, expected);
}

TEST(ParticleCheck, AMissingFieldIsRejectedNamingTheFileAndTheField) {
    const std::string valid = readText(kContent + "/particles/circleParticle.pex");
    // The untouched text must pass first, or the rejections below could come from something other
    // than the removed field.
    ASSERT_NO_THROW(checkParticleConfig("circle.pex", valid));
    const char* fields[] = {"emitterType",
                            "maxParticles",
                            "particleLifeSpan",
                            "particleLifespanVariance",
                            "duration",
                            "sourcePositionVariance",
                            "speed",
                            "speedVariance",
                            "angle",
                            "angleVariance",
                            "gravity",
                            "radialAcceleration",
                            "radialAccelVariance",
                            "tangentialAcceleration",
                            "tangentialAccelVariance",
                            "startColor",
                            "startColorVariance",
                            "finishColor",
                            "finishColorVariance",
                            "startParticleSize",
                            "startParticleSizeVariance",
                            "finishParticleSize",
                            "FinishParticleSizeVariance"};
    for (const char* field : fields) {
        const std::string broken = withoutElement(valid, field);
        // Proves the line was really removed; a misspelt field name would otherwise leave the
        // valid text in place.
        ASSERT_NE(broken, valid) << field;
        try {
            checkParticleConfig("circle.pex", broken);
            ADD_FAILURE() << "accepted without " << field;
        } catch (const SourceError& e) {
            EXPECT_EQ(e.file(), "circle.pex");
            EXPECT_EQ(e.message(), std::string("missing field <") + field + ">");
        }
    }
}

TEST(ParticleCheck, BadValuesAreRejectedWithTheirLine) {
    const std::string valid = readText(kContent + "/particles/circleParticle.pex");
    auto lineOf = [&](const std::string& element) {
        const auto at = valid.find("<" + element + " ");
        return 1 + static_cast<int>(std::count(
                       valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    };
    struct Case {
        std::string xml;
        int line;
        const char* words;
    };
    const Case cases[] = {
        {replaced(valid, "<speed value=\"80\"", "<speed value=\"fast\""), lineOf("speed"),
         "is not a number"},
        {replaced(valid, "<startColor red=\"1\"", "<startColor red=\"2\""), lineOf("startColor"),
         "lies outside"},
        {replaced(valid, "<maxParticles value=\"24\"", "<maxParticles value=\"0\""),
         lineOf("maxParticles"), "lies outside"},
        {replaced(valid, "<gravity x=\"0\"", "<gravity"), lineOf("gravity"), "has no 'x'"},
        {replaced(valid, "<duration value=\"0.15\"", "<duration value=\"-0.5\""),
         lineOf("duration"), "without end"},
        {withoutElement(replaced(valid, "<emitterType value=\"0\"", "<emitterType value=\"1\""),
                        "maxRadius"),
         3, "missing field <maxRadius>"},
        {replaced(valid, "</particleEmitterConfig>", ""), 0, "not XML"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.xml, valid) << c.words;
        try {
            checkParticleConfig("circle.pex", c.xml);
            ADD_FAILURE() << "accepted: " << c.words;
        } catch (const SourceError& e) {
            if (c.line > 0) {
                EXPECT_EQ(e.line(), c.line) << e.what();
            }
            // Looks for a fragment, so the rest of the message can be reworded without breaking
            // the case.
            EXPECT_NE(e.message().find(c.words), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace skarnel::assetkit
