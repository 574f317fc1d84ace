#pragma once
// The program's run flags.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace skarnel {

struct ScreenshotRequest {
    long long tick = 0; ///< the tick after which the stage is captured
    std::string file;   ///< PNG path
};

struct RunOptions {
    bool headless = false; ///< no window: dummy video and audio, ticks back to back
    bool windowed = false; ///< a window of windowWidth x windowHeight instead of full screen
    int windowWidth = 0;
    int windowHeight = 0;
    int screenWidth = 1920; ///< the virtual screen of a headless run, in pixels
    int screenHeight = 1080;
    long long frames = -1; ///< run this many ticks, then quit; -1 runs until quit
    std::vector<ScreenshotRequest> screenshots;
    std::string inputFile; ///< scripted input; empty for none
    std::string saveDir;   ///< save folder override; empty for the default
    std::string assetsDir; ///< the folder holding load/ and game/; empty for next to the executable
    bool trace = false;    ///< debug trace lines to standard error
    bool physicsDebug = false; ///< draw bodies and shapes over the stage
    std::optional<std::uint64_t>
        seed;                 ///< the random seed; none: the clock's, or a fixed one headless
    std::string stateOutFile; ///< the end state of the run as JSON; empty for none
    bool help = false;
};

/// The seed of the run: --seed when given, else a fixed one for a headless run (so a
/// script replays by itself), else `clock`.
std::uint64_t runSeed(const RunOptions& options, std::uint64_t clock);

/// The usage text printed by --help.
std::string usageText();

/// Parses the arguments after the program name. Returns the options, or a one-line error.
std::variant<RunOptions, std::string> parseRunOptions(const std::vector<std::string>& args);

} // namespace skarnel
