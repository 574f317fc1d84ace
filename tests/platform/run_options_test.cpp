/*
 * Checks command-line parsing and seed choice, input script parsing, and the conversion of elapsed
 * time into game ticks. Both parsers return a variant that holds either the result or an error
 * string, so a test settles which one it has before reading it. The tick scheduler keeps state
 * between calls: reset sets the time it counts from, and later ticksDue calls pass increasing
 * times in seconds. Times and the clock seed are passed in as arguments, so these results do not
 * depend on when the tests run.
 */
#include <gtest/gtest.h>

#include "platform/InputScript.hpp"
#include "platform/Random.hpp"
#include "platform/RunOptions.hpp"
#include "platform/TickScheduler.hpp"

namespace skarnel {
namespace {

RunOptions parseOk(std::vector<std::string> args) {
    auto r = parseRunOptions(args);
    // The streamed message is evaluated only when the check fails, which is when r holds the error
    // string. On success this std::get would throw.
    EXPECT_TRUE(std::holds_alternative<RunOptions>(r)) << std::get<std::string>(r);
    // EXPECT does not stop the test, so a failed parse falls back to default options here instead
    // of throwing.
    return std::holds_alternative<RunOptions>(r) ? std::get<RunOptions>(r) : RunOptions{};
}

TEST(RunOptions, ReadsEveryFlag) {
    const RunOptions o =
        parseOk({"--headless", "--screen", "2048x1536", "--frames", "120", "--screenshot",
                 "60:a.png", "--screenshot", "90:dir/b:c.png", "--input", "in.txt", "--save-dir",
                 "/tmp/s", "--assets", "/a", "--trace", "--physics-debug"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.screenWidth, 2048);
    EXPECT_EQ(o.screenHeight, 1536);
    EXPECT_EQ(o.frames, 120);
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].tick, 60);
    EXPECT_EQ(o.screenshots[0].file, "a.png");
    // Only the first colon separates tick from file: "90:dir/b:c.png" gives "dir/b:c.png", so a
    // file name may itself contain colons.
    EXPECT_EQ(o.screenshots[1].file, "dir/b:c.png");
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.saveDir, "/tmp/s");
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_TRUE(o.trace);
    EXPECT_TRUE(o.physicsDebug);

    const RunOptions w = parseOk({"--windowed", "1280x720"});
    EXPECT_TRUE(w.windowed);
    EXPECT_EQ(w.windowWidth, 1280);
    EXPECT_EQ(w.windowHeight, 720);
}

TEST(RunOptions, StateOutNamesAFile) {
    EXPECT_EQ(parseOk({"--state-out", "end.json"}).stateOutFile, "end.json");
    EXPECT_TRUE(parseOk({}).stateOutFile.empty());
    EXPECT_TRUE(std::holds_alternative<std::string>(parseRunOptions({"--state-out"})));
}

TEST(RunOptions, BadFlagsGiveOneLineErrors) {
    // The last seed is 2^64, one more than 64 bits can hold, so it must be refused rather than
    // wrapped to 0.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-3"},
        {"--frames", "ten"},
        {"--windowed", "800"},
        {"--screen", "0x100"},
        {"--screenshot", "x:a.png"},
        {"--screenshot", "60:"},
        {"--input"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "7x"},
        {"--seed", "18446744073709551616"},
    };
    for (const auto& args : bad) {
        auto r = parseRunOptions(args);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << args[0];
        const std::string& message = std::get<std::string>(r);
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(message.rfind("skarnel: ", 0), 0u) << message;
    }
}

TEST(RunOptions, TheSeedIsTheFlagsElseFixedHeadlessElseTheClocks) {
    constexpr std::uint64_t kClock = 987654321;
    struct Case {
        std::vector<std::string> args;
        std::uint64_t seed;
    };
    // An explicit 0 is a real seed, not a sign that the flag was absent, and the largest 64-bit
    // value must pass unchanged.
    const Case cases[] = {
        {{}, kClock},
        {{"--headless"}, Random::kDefaultSeed},
        {{"--seed", "0"}, 0},
        {{"--headless", "--seed", "42"}, 42},
        {{"--seed", "18446744073709551615"}, 18446744073709551615ull},
    };
    for (const Case& c : cases) {
        const RunOptions o = parseOk(c.args);
        EXPECT_EQ(runSeed(o, kClock), c.seed) << testing::PrintToString(c.args);
    }
}

TEST(InputScript, ParsesEventsInTickOrder) {
    // Lines may be out of order: the touch at tick 20 is written first but becomes ev[2]. The two
    // events at tick 10 must keep their written order, or the key would go up before it goes down.
    auto r = parseInputScript("# warm-up\n"
                              "20 touch down 1 240.5 200\n"
                              "10 key down Left   # walk\n"
                              "10 key up Left\n"
                              "30 controller attach 0 OUYA Game Controller\n"
                              "31 controller set 0 BUTTON_4 1\n"
                              "40 deactivate\n"
                              "50 controller attach 1   Generic  USB Joystick  \n",
                              "t.txt");
    ASSERT_TRUE(std::holds_alternative<InputScript>(r)) << std::get<std::string>(r);
    const auto& ev = std::get<InputScript>(r).events;
    ASSERT_EQ(ev.size(), 7u);
    EXPECT_EQ(ev[0].kind, ScriptedEvent::Kind::KeyDown);
    EXPECT_EQ(ev[1].kind, ScriptedEvent::Kind::KeyUp);
    EXPECT_EQ(ev[2].kind, ScriptedEvent::Kind::TouchDown);
    EXPECT_DOUBLE_EQ(ev[2].x, 240.5);
    EXPECT_EQ(ev[3].text, "OUYA Game Controller");
    EXPECT_EQ(ev[4].text, "BUTTON_4");
    EXPECT_DOUBLE_EQ(ev[4].value, 1);
    EXPECT_EQ(ev[5].kind, ScriptedEvent::Kind::Deactivate);
    // The spaces around the name are trimmed, but the double space inside it stays.
    EXPECT_EQ(ev[6].text, "Generic  USB Joystick") << "the name as written";
}

TEST(InputScript, ErrorsNameTheLine) {
    const std::pair<const char*, const char*> bad[] = {
        {"5 key down NoSuchKey", "t.txt:1:"},
        {"\n0 quit", "t.txt:2:"},
        {"7 jump", "t.txt:1:"},
        {"7 touch down 1 2", "t.txt:1:"},
        {"7 controller set 0 BUTTON_4 on", "t.txt:1:"},
    };
    for (const auto& [text, where] : bad) {
        auto r = parseInputScript(text, "t.txt");
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << text;
        EXPECT_EQ(std::get<std::string>(r).rfind(where, 0), 0u) << std::get<std::string>(r);
    }
    auto missing = loadInputScript("/nonexistent/script.txt");
    EXPECT_TRUE(std::holds_alternative<std::string>(missing));
}

// Runs a display at the given refresh rate for `seconds` and counts the game ticks.
long long ticksAtRefreshRate(double hz, double seconds) {
    TickScheduler s;
    s.reset(0);
    long long ticks = 0;
    // The cast drops a partial last frame: 59.94 Hz for 10 seconds gives 599 frames. Each frame
    // time is then computed as f / hz rather than summed, so rounding errors do not build up.
    const long long frames = static_cast<long long>(seconds * hz);
    for (long long f = 1; f <= frames; ++f)
        ticks += s.ticksDue(static_cast<double>(f) / hz);
    return ticks;
}

TEST(TickScheduler, TickCountDoesNotDependOnTheDisplayRate) {
    for (double hz : {30.0, 59.94, 60.0, 75.0, 120.0, 144.0, 240.0}) {
        // Ten seconds at 60 ticks a second make 600. The margin of one covers a last tick that
        // falls just past the final frame. Even 30 Hz needs only two ticks a frame, below the cap
        // of four.
        EXPECT_NEAR(ticksAtRefreshRate(hz, 10.0), 600, 1) << hz << " Hz";
    }
    // Below 15 Hz the four-tick cap slows the game instead of jumping.
    EXPECT_EQ(ticksAtRefreshRate(10.0, 10.0), 400);
}

TEST(TickScheduler, TimeAwayPassesNothing) {
    TickScheduler s;
    s.reset(0);
    EXPECT_EQ(s.ticksDue(1.0 / 60.0), 1);
    // Ten seconds in the background, then the app is activated again.
    s.reset(10.0);
    // Without the second reset, this call would see ten seconds pass and return the capped four
    // ticks.
    EXPECT_EQ(s.ticksDue(10.0 + 1.0 / 60.0), 1);
    // A stall of a second runs at most four ticks and drops the rest.
    EXPECT_EQ(s.ticksDue(11.5), TickScheduler::kMaxTicksPerFrame);
    // The stall covered about 89 ticks, of which four ran. A single tick here shows that the other
    // 85 are not carried into later frames.
    EXPECT_EQ(s.ticksDue(11.5 + 1.0 / 60.0), 1);
}

} // namespace
} // namespace skarnel
