/*
 * Tests the local versions of analytics, the rating prompt and web links, whose work shows mainly
 * as trace lines. Each test starts a capture before the calls it checks and counts the lines
 * containing a given text. Analytics takes its id and key from environment variables or a JSON
 * file, and reports events only when both are usable. The link tests run headless, so accepted
 * addresses are traced without being opened.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Analytics.hpp"
#include "platform/RatingPrompt.hpp"
#include "platform/Trace.hpp"
#include "platform/WebLinks.hpp"
#include "support/ScopedEnv.hpp"

namespace skarnel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kId = "A1b2C3d4E5f6G7h8";
constexpr const char* kKey = "Zz9Yy8Xx7Ww6Vv5U";

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's own name keep folders apart when tests run in parallel.
        folder_ = fs::temp_directory_path() /
                  ("skarnel-config-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path configFile() const { return analyticsConfigPath(folder_); }
    void writeConfig(const std::string& text) const { std::ofstream(configFile()) << text; }

    // As members, these take effect before SetUp and the test body, so an id or key set in the
    // developer's shell cannot configure the client.
    ScopedEnv noId_{kAnalyticsIdVariable, nullptr};
    ScopedEnv noKey_{kAnalyticsKeyVariable, nullptr};
    fs::path folder_;
};

TEST_F(AnalyticsTest, WithoutConfigurationItOnlyTracesItsEvents) {
    const auto config = readAnalyticsConfig(configFile());
    EXPECT_FALSE(config.has_value());
    TraceCapture traces;
    LocalAnalytics client;
    client.logEvent("Early");
    client.start(config, "1.0.Play");
    client.logEvent("Game Complete");
    EXPECT_FALSE(client.configured());
    // Two events were sent, but the one before start is only traced and does not count.
    EXPECT_EQ(client.eventsLogged(), 1);
    EXPECT_EQ(traces.count("\"Early\" before start"), 1);
    EXPECT_EQ(traces.count("started without an application id and key, version 1.0.Play"), 1);
    EXPECT_EQ(traces.count("\"Game Complete\" (not configured; traced only)"), 1);
    EXPECT_EQ(traces.count("reported"), 0);
}

TEST_F(AnalyticsTest, WithAnIdAndKeyFromTheEnvironmentItReportsWithTheKeyMasked) {
    ScopedEnv id(kAnalyticsIdVariable, kId);
    ScopedEnv key(kAnalyticsKeyVariable, kKey);
    // The file holds different values from the environment, so the result shows which source was
    // used.
    writeConfig(R"({"analyticsId": "FileId", "analyticsKey": "FileKey"})");
    const auto config = readAnalyticsConfig(configFile());
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->appId, kId) << "the environment wins over the file";
    TraceCapture traces;
    LocalAnalytics client;
    client.start(config, "1.0.Play");
    client.logEvent("Game Complete");
    EXPECT_TRUE(client.configured());
    EXPECT_EQ(traces.count(std::string("\"Game Complete\" reported for app ") + kId +
                           " (key ****************), version 1.0.Play"),
              1);
    // The masked line above proves only what that one line says. These two counts cover everything
    // traced, for the key in use and for the unused one in the file.
    EXPECT_EQ(traces.count(kKey), 0) << "the key is never printed";
    EXPECT_EQ(traces.count("FileKey"), 0);
}

TEST_F(AnalyticsTest, ReadsTheConfigFileAndRefusesBadValues) {
    writeConfig(R"({"analyticsId": "FileId1", "analyticsKey": "FileKey1"})");
    auto config = readAnalyticsConfig(configFile());
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->appId, "FileId1");
    EXPECT_EQ(config->appKey, "FileKey1");
    {
        // Each value is looked up separately, so the id can come from the file while the key comes
        // from the environment. The block ends this override before the cases below; otherwise the
        // first one, which has only an id, would be complete.
        ScopedEnv key(kAnalyticsKeyVariable, kKey); // one value from each source
        config = readAnalyticsConfig(configFile());
        ASSERT_TRUE(config.has_value());
        EXPECT_EQ(config->appId, "FileId1");
        EXPECT_EQ(config->appKey, kKey);
    }

    struct Case {
        const char* text;
        const char* traced; // nullptr: nothing traced
    };
    // A value that is absent or not a string means no configuration and is passed over silently. A
    // string with a forbidden character is traced: the key "k\n" is a JSON escape that decodes to
    // a real line break.
    const Case cases[] = {
        {R"({"analyticsId": "FileId1"})", nullptr},
        {R"({"analyticsId": "File Id", "analyticsKey": "k"})", "must be 1 to 64 letters"},
        {R"({"analyticsId": 12, "analyticsKey": "k"})", nullptr},
        {R"({"analyticsId": "a", "analyticsKey": "k\n"})", "must be 1 to 64 letters"},
        {"{not json", "ignored: not valid JSON"},
        {R"(["FileId1"])", "ignored: not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        writeConfig(c.text);
        TraceCapture traces;
        EXPECT_FALSE(readAnalyticsConfig(configFile()).has_value());
        if (c.traced != nullptr) {
            EXPECT_EQ(traces.count(c.traced), 1);
        } else {
            EXPECT_TRUE(traces.lines().empty());
        }
    }
}

TEST(RatingPrompt, CountsAndTracesEachLaunch) {
    TraceCapture traces;
    LocalRatingPrompt prompt("Rate Skarnel?", "If you enjoy Skarnel, why not give it a rating?");
    prompt.launched();
    prompt.launched();
    EXPECT_EQ(prompt.launches(), 2);
    // One match after two launches shows that the title is not repeated for each launch.
    EXPECT_EQ(traces.count("Rate Skarnel?"), 1);
    EXPECT_EQ(traces.count("launch 2 recorded"), 1);
}

TEST(WebLinks, OpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool web;
    };
    // The scheme may be in capitals, but a host must follow it. Spaces and line breaks are refused
    // anywhere, and a leading space is not trimmed away first.
    const Case cases[] = {
        {"https://example.com/skarnel", true}, {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},         {"https://", false},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
        {"ftp://example.com", false},          {"https://example.com/a b", false},
        {"https://example.com/\n", false},     {"", false},
        {" https://example.com", false},
    };
    const WebLinks links(/*headless=*/true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        TraceCapture traces;
        EXPECT_EQ(WebLinks::isWebAddress(c.url), c.web);
        // In headless mode, true means that the address was accepted, not that a browser opened.
        EXPECT_EQ(links.open(c.url), c.web);
        // Both outcomes leave exactly one line, so a refused link does not go unnoticed.
        EXPECT_EQ(traces.count(c.web ? "(headless; not opened)" : "refused to open"), 1);
    }
}

} // namespace
} // namespace skarnel
