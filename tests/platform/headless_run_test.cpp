// Runs the real program headless and checks what a test, CI or a bug report relies on.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Result {
    int exitCode = -1;
    std::string err;
};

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

void expectPngSize(const fs::path& file, int w, int h) {
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr) << file;
    EXPECT_EQ(s->w, w);
    EXPECT_EQ(s->h, h);
    SDL_FreeSurface(s);
}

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
    Result a = runGame("--headless --frames 120 --screenshot 60:" + wide.string() +
                       " --save-dir " + dir.string());
    EXPECT_EQ(a.exitCode, 0) << a.err;
    expectPngSize(wide, 480, 270);

    Result b = runGame("--headless --screen 2048x1536 --frames 10 --screenshot 10:" +
                       tall.string() + " --save-dir " + dir.string());
    EXPECT_EQ(b.exitCode, 0) << b.err;
    expectPngSize(tall, 480, 360);
}

TEST_F(HeadlessRun, UnusableInputEndsWithExitTwoAndOneLine) {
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
        ASSERT_FALSE(r.err.empty()) << args;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
    }
}

// From a fresh save: the title's Play, the how-to-play screen's Play, the first intro line
// closed with the jump key, then Right held from the new-game spot of room 0 (x 230) for
// 60 ticks, towards the one-tile mound whose face is at x 300.
constexpr const char* kToTheMound = "200 touch down 1 240 175\n202 touch up 1 240 175\n"
                                    "300 touch down 1 240 233\n302 touch up 1 240 233\n"
                                    "700 key down X\n702 key up X\n730 key down Right\n";

nlohmann::json runToState(const fs::path& dir, const std::string& name, const std::string& script) {
    const fs::path save = dir / (name + "-save");
    const fs::path input = dir / (name + ".txt");
    const fs::path state = dir / (name + ".json");
    std::ofstream(input) << script;
    Result r = runGame("--headless --frames 790 --save-dir " + save.string() + " --input " + input.string() +
                       " --state-out " + state.string());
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
    EXPECT_NEAR(p["x"].get<double>() + 13, 300, 0.5) << "touching the mound's face";
    EXPECT_NEAR(p["vx"].get<double>(), 0, 1e-6);

    const nlohmann::json again = runToState(dir, "again", kToTheMound);
    EXPECT_EQ(again["player"]["x"], p["x"]) << "the same script gives the same position";
    EXPECT_EQ(again["player"]["y"], p["y"]);

    const nlohmann::json jumped = runToState(dir, "jump", std::string(kToTheMound) + "745 key down X\n747 key up X\n");
    EXPECT_NEAR(jumped["player"]["y"].get<double>(), -158, 1.0) << "a jump gets him on top of the mound";
    EXPECT_GT(jumped["player"]["x"].get<double>(), 300);
}

TEST_F(HeadlessRun, StateOutBeforePlayHasNoArcher) {
    const fs::path state = dir / "title.json";
    Result r = runGame("--headless --frames 30 --save-dir " + (dir / "save").string() + " --state-out " + state.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(state);
    const nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(s.is_object());
    EXPECT_TRUE(s["player"].is_null());
    EXPECT_TRUE(s["room"].is_null());
    EXPECT_EQ(s["tick"], 30);
    EXPECT_EQ(s["save"]["firstPlay"], true);
}

} // namespace
