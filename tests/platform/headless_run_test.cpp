// Runs the real program headless and checks what a test, CI or a bug report relies on.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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

TEST_F(HeadlessRun, AScriptedControllerKeepsTheNameItIsGiven) {
    // A device the game does not know, its name spaced as the script writes it.
    std::ofstream(dir / "pad.txt") << "2 controller attach 0 Generic  USB Joystick\n";
    Result r = runGame("--headless --frames 5 --trace --input " + (dir / "pad.txt").string() + " --save-dir " +
                       dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("controller \"Generic  USB Joystick\" attached in slot 0"), std::string::npos) << r.err;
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

} // namespace
