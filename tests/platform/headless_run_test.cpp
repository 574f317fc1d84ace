// Runs the real program headless and checks what a test, CI or a bug report relies on.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Outcome of one run of the program. exitCode stays -1 when there is no normal exit status to
// read.
struct Result {
    int exitCode = -1;
    std::string err;
};

// Runs the game through the shell and waits for it to end, so args has to make the run finish by
// itself, by a frame limit or by an error. The shell splits args at spaces, which means a path in
// it must not contain one. Standard output is dropped. Standard error goes to a file named after
// this process, and the redirection truncates it, so err holds only the latest run.
Result runGame(const std::string& args) {
    const fs::path dir = fs::temp_directory_path() / ("skarnel-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path errFile = dir / "stderr.txt";
    const std::string command = std::string(SKARNEL_BINARY_DIR) + "/skarnel " + args + " 2>" +
                                errFile.string() + " >/dev/null";
    const int status = std::system(command.c_str());
    Result r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

// The ASSERT returns from this helper alone: a missing or unreadable picture fails the test, but
// the caller carries on with its next step.
void expectPngSize(const fs::path& file, int w, int h) {
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr) << file;
    EXPECT_EQ(s->w, w);
    EXPECT_EQ(s->h, h);
    SDL_FreeSurface(s);
}

// Gives each test an empty directory named after the process id. SetUp clears it first, because an
// earlier process with the same id may have been cut off before its TearDown.
class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skarnel-headless-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(HeadlessRun, ScreenshotsHaveTheStageSize) {
    const fs::path wide = dir / "wide.png";
    const fs::path tall = dir / "tall.png";
    Result a = runGame("--headless --frames 120 --screenshot 60:" + wide.string() + " --save-dir " +
                       dir.string());
    EXPECT_EQ(a.exitCode, 0) << a.err;
    expectPngSize(wide, 480, 270);

    // The stage keeps its width of 480 and takes its height from the screen's shape: 480 * 1536 /
    // 2048 = 360. The picture is asked for on tick 10 of 10, so the last tick of a run counts too.
    Result b =
        runGame("--headless --screen 2048x1536 --frames 10 --screenshot 10:" + tall.string() +
                " --save-dir " + dir.string());
    EXPECT_EQ(b.exitCode, 0) << b.err;
    expectPngSize(tall, 480, 360);
}

TEST_F(HeadlessRun, AScriptedControllerKeepsTheNameItIsGiven) {
    // A device the game does not know, its name spaced as the script writes it.
    std::ofstream(dir / "pad.txt") << "2 controller attach 0 Generic  USB Joystick\n";
    // The trace line has to hold both spaces between the words; a parser that splits the name at
    // blanks and joins it again would lose one.
    Result r = runGame("--headless --frames 5 --trace --input " + (dir / "pad.txt").string() +
                       " --save-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("controller \"Generic  USB Joystick\" attached in slot 0"),
              std::string::npos)
        << r.err;
}

TEST_F(HeadlessRun, UnusableInputEndsWithExitTwoAndOneLine) {
    // The second line is no script command, so the file opens but cannot be parsed, unlike the
    // missing file in the case before it.
    std::ofstream(dir / "bad.txt") << "5 key down Left\nnonsense\n";
    const std::string cases[] = {
        "--bogus",
        "--headless --frames",
        "--headless --input " + (dir / "missing.txt").string(),
        "--headless --input " + (dir / "bad.txt").string(),
    };
    for (const auto& args : cases) {
        Result r = runGame(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        // This has to stop the test first: on empty text find gives npos and size() - 1 wraps
        // round to the same value, so the check below would pass.
        ASSERT_FALSE(r.err.empty()) << args;
        // The first newline is also the last character, which means exactly one finished line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
    }
}

// From a fresh save: the title's Play, the how-to-play screen's Play, the first intro line
// closed with the jump key, then Right held from the new-game spot of room 0 (x 230) for
// 60 ticks, towards the one-tile mound whose face is at x 300.
constexpr const char* kToTheMound = "200 touch down 1 240 175\n202 touch up 1 240 175\n"
                                    "300 touch down 1 240 233\n302 touch up 1 240 233\n"
                                    "700 key down X\n702 key up X\n730 key down Right\n";

// Plays a script for 790 ticks and returns the state the game wrote at the end. The name keeps the
// save directory, script and output of each run apart, so every run within a test starts from a
// fresh save. Parsing without exceptions turns a missing or broken file into a discarded value,
// which callers notice because it is not an object.
nlohmann::json runToState(const fs::path& dir, const std::string& name, const std::string& script) {
    const fs::path save = dir / (name + "-save");
    const fs::path input = dir / (name + ".txt");
    const fs::path state = dir / (name + ".json");
    std::ofstream(input) << script;
    // Right goes down at tick 730, so 790 leaves 60 ticks of walking.
    Result r = runGame("--headless --frames 790 --save-dir " + save.string() + " --input " +
                       input.string() + " --state-out " + state.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(state);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST_F(HeadlessRun, StateOutGivesTheEndStateOfAScriptedRun) {
    const nlohmann::json a = runToState(dir, "walk", kToTheMound);
    ASSERT_TRUE(a.is_object());
    EXPECT_EQ(a["tick"], 790);
    EXPECT_EQ(a["room"], 0);
    EXPECT_EQ(a["life"], 3);
    EXPECT_EQ(a["bombArrows"], 0);
    EXPECT_EQ(a["enemies"], 1) << "room 0's one enemy";
    EXPECT_EQ(a["save"]["levelNumber"], 0);
    EXPECT_EQ(a["save"]["jumpLevel"], 0);
    EXPECT_EQ(a["save"]["bossData"].size(), 5u);
    EXPECT_FALSE(a["save"].contains("musicLevel")) << "settings are not progress";
    const nlohmann::json& p = a["player"];
    EXPECT_EQ(p["state"], 1) << "walking";
    EXPECT_EQ(p["onGround"], true);
    EXPECT_EQ(p["noControls"], false);
    // Stopped by the mound, on the floor: the foot circles reach 13 units ahead of his centre.
    EXPECT_NEAR(p["y"].get<double>(), -138, 1.0);
    EXPECT_LE(p["x"].get<double>(), 289);
    // With the foot circles 13 units ahead, a centre near 287 puts them at 300. The bound of 289
    // above only says he has not passed into the mound; this one says he reached it.
    EXPECT_NEAR(p["x"].get<double>() + 13, 300, 0.5) << "touching the mound's face";
    EXPECT_NEAR(p["vx"].get<double>(), 0, 1e-6);

    // A new name means a new save directory, so the second run cannot start from what the first
    // one saved.
    const nlohmann::json again = runToState(dir, "again", kToTheMound);
    EXPECT_EQ(again["player"]["x"], p["x"]) << "the same script gives the same position";
    EXPECT_EQ(again["player"]["y"], p["y"]);

    // The jump comes 15 ticks after Right goes down and leaves 43 ticks after the key is released
    // to land. Heights grow downwards: from -138 to -158 is 20 units up, the height of the mound.
    const nlohmann::json jumped =
        runToState(dir, "jump", std::string(kToTheMound) + "745 key down X\n747 key up X\n");
    EXPECT_NEAR(jumped["player"]["y"].get<double>(), -158, 1.0)
        << "a jump gets him on top of the mound";
    EXPECT_GT(jumped["player"]["x"].get<double>(), 300);
}

// Thirty ticks without input leave the game on the title screen, where the state has a tick and a
// save record, but null for the player and the room.
TEST_F(HeadlessRun, StateOutBeforePlayHasNoArcher) {
    const fs::path state = dir / "title.json";
    Result r = runGame("--headless --frames 30 --save-dir " + (dir / "save").string() +
                       " --state-out " + state.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(state);
    const nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(s.is_object());
    EXPECT_TRUE(s["player"].is_null());
    EXPECT_TRUE(s["room"].is_null());
    EXPECT_EQ(s["tick"], 30);
    EXPECT_EQ(s["save"]["firstPlay"], true);
}

/// Sets the value of attribute `name` of the first element at or after `anchor` in the file;
/// fails the test when either is missing.
void edit(const fs::path& file, const std::string& anchor, const std::string& name,
          const std::string& value) {
    std::ifstream in(file);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // Closed before the same file is opened for writing below, which truncates it.
    in.close();
    const std::size_t at = text.find(anchor);
    ASSERT_NE(at, std::string::npos) << anchor << " in " << file;
    // The leading space makes the whole attribute name match: looking for x does not stop at an
    // attribute whose name merely ends in x. The search runs on from the anchor and does not stop
    // at the end of its element.
    const std::string opening = " " + name + "=\"";
    const std::size_t begin = text.find(opening, at);
    ASSERT_NE(begin, std::string::npos) << name << " after " << anchor << " in " << file;
    const std::size_t from = begin + opening.size();
    // Replaces what stands between the quotes, so value="100" becomes value="1e9" whatever the
    // length of the old text.
    text.replace(from, text.find('"', from) - from, value);
    std::ofstream(file) << text;
}

// Splits text into lines and leaves out the empty ones, so blank lines do not count as messages.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

TEST_F(HeadlessRun, BrokenAssetsAndSavesGiveOneLineAndPlayOn) {
    const fs::path built = fs::path(SKARNEL_BINARY_DIR) / "assets";
    const fs::path game = dir / "assets" / "game";
    const fs::path save = dir / "save";
    // One kind of damage. breakIt runs on a fresh copy of the assets and an empty save directory,
    // and line is a part of the message expected from that run.
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        const char* line; // the one line on standard error ("" for none)
    };
    const Case cases[] = {
        {"a particle configuration with a billion slots",
         [&] { edit(game / "particles" / "dirtParticle.pex", "<maxParticles", "value", "1e9"); },
         R"(dirtParticle.pex: maxParticles value="1e9" is outside 0..1000)"},
        {"particles that live for 1e-37 s",
         [&] {
             // Every particle file gets the bad value, yet the run may still print only one line.
             for (const auto& f : fs::directory_iterator(game / "particles")) {
                 edit(f.path(), "<particleLifeSpan", "value", "1e-37");
             }
         },
         R"(particleLifeSpan value="1e-37" is outside)"},
        {"an atlas page outside the asset folder",
         [&] { edit(game / "game_0.xml", "<", "imagePath", "../game/game_0.png"); },
         "leaves the atlas's folder"},
        {"an atlas region past the end of its page",
         [&] { edit(game / "game_0.xml", "name=\"heartFull\"", "x", "432147483647"); },
         "sub-texture heartFull lies outside its page"},
        {"a room of 100000 x 100000 tiles",
         [&] {
             // Each call reads and rewrites the whole file, so the second edit builds on the
             // first.
             edit(game / "levels.xml", "<level number=\"0\"", "width", "100000");
             edit(game / "levels.xml", "<level number=\"0\"", "height", "100000");
         },
         ""},
        {"save numbers out of range",
         [&] {
             // The six are the two door positions, the two bomb arrow counts and the two levels;
             // version and firstPlay are within range.
             std::ofstream(save / "skarnelSave.json")
                 << R"({"data": {"version": 1, "firstPlay": false, "lastDoorX": 1e300, "lastDoorY": -1e300,
                       "bombArrows": 1e12, "maxBombArrows": 1e12, "jumpLevel": 1e15, "shotLevel": 2147483647}})";
         },
         "6 values of the save record were out of range"},
        {"a save file that cannot be read",
         [&] { fs::create_directories(save / "skarnelSave.json" / "inside"); },
         "skarnelSave.json cannot be read (not a regular file); playing on defaults"},
    };
    // Past the title screen into play, then a shot, a jump and a bomb arrow.
    std::ofstream(dir / "play.txt")
        << "150 touch down 1 240 175\n152 touch up 1 240 175\n"
           "250 key down Z\n262 key up Z\n280 key down X\n290 key up X\n"
           "300 key down C\n302 key up C\n";
    // Assets and save are both rebuilt for each case, so neither the damage nor anything the last
    // run saved reaches the next one. The damage comes after the directories exist, because two
    // cases write into the save directory.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "assets");
        fs::remove_all(save);
        fs::copy(built, dir / "assets", fs::copy_options::recursive);
        fs::create_directories(save);
        c.breakIt();
        const Result r =
            runGame("--headless --frames 400 --assets " + (dir / "assets").string() +
                    " --save-dir " + save.string() + " --input " + (dir / "play.txt").string());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const auto said = lines(r.err);
        if (*c.line == '\0') {
            EXPECT_TRUE(said.empty()) << r.err;
        } else {
            ASSERT_EQ(said.size(), 1u) << r.err;
            EXPECT_NE(said[0].find(c.line), std::string::npos) << said[0];
        }
    }
    // Works because the unreadable save is the last case, so its directory is still there after
    // the loop. A case added behind it would clear it.
    EXPECT_TRUE(fs::is_directory(save / "skarnelSave.json" / "inside"))
        << "the unreadable save is left alone";
}

// Starts the game with fork and exec instead of runGame, because the signal has to reach the game
// itself and not a shell around it. No frame limit is given, so the run has to end through the
// signal.
TEST_F(HeadlessRun, TerminateAndInterruptQuitARunningGame) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // A directory for each signal, so the record waited for below comes from this run and not
        // from the one before.
        const fs::path save = dir / std::to_string(signal);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // In the child, exec replaces the test program. Should it fail, _exit leaves without
        // running the test runner's exit handlers, and status 127 fails the exit code check.
        if (pid == 0) {
            // As a terminal would start it: the signal at its default, whatever the test runner
            // had.
            ::signal(signal, SIG_DFL);
            const std::string binary = std::string(SKARNEL_BINARY_DIR) + "/skarnel";
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execl(binary.c_str(), binary.c_str(), "--headless", "--save-dir", save.c_str(),
                    nullptr);
            ::_exit(127);
        }
        // Running once its first-run record is written.
        for (int i = 0; i < 500 && !fs::exists(save / "skarnelSave.json"); ++i)
            ::usleep(10000);
        ::usleep(200000);
        ::kill(pid, signal);
        int status = 0;
        pid_t done = 0;
        // waitpid with WNOHANG gives 0 while the child still runs; 500 rounds of 10 ms make the 5
        // s limit.
        for (int i = 0; i < 500 && done == 0; ++i) {
            done = ::waitpid(pid, &status, WNOHANG);
            if (done == 0) ::usleep(10000);
        }
        // A child that hangs is killed and reaped before the test fails, so no process is left
        // behind.
        if (done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            FAIL() << "still running 5 s after the signal";
        }
        // A signal left at its default action would end the process by that signal. A normal exit
        // with status 0 shows that the game caught it and shut down by its own path.
        EXPECT_TRUE(WIFEXITED(status))
            << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    }
}

} // namespace
