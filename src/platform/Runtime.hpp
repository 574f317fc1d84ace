#pragma once
// The application runtime: the window (or the headless canvas), the event pump, the fixed
// 60 Hz tick, activation, screenshots and quitting. It knows nothing of the game: the app
// wires the game in through Hooks.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/InputScript.hpp"
#include "platform/RunOptions.hpp"
#include "platform/StageSize.hpp"

union SDL_Event;
struct SDL_Renderer;

namespace skarnel {

class Runtime final {
public:
    struct Hooks {
        /// One game tick of TickScheduler::kTickSeconds; called only while active.
        std::function<void(double seconds)> tick;
        /// Draws the stage into the renderer's current target (deviceWidth x deviceHeight).
        std::function<void(SDL_Renderer* renderer)> render;
        /// Every SDL event the runtime does not consume itself (keys, touches, pads...).
        std::function<void(const SDL_Event& event)> event;
        /// Scripted controller events of a headless run (keys and touches arrive as events).
        std::function<void(const ScriptedEvent& event)> scripted;
        /// A real change of activation: false when the app goes to the background.
        std::function<void(bool active)> activation;
        /// Render targets lost their contents (false) or the device lost every texture (true).
        std::function<void(bool deviceLost)> targetsReset;
    };

    explicit Runtime(RunOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Reads the --input script, if any. Returns false with a one-line message on failure.
    bool loadScript(std::string& error);

    /// Starts SDL and opens the window or the headless canvas. Returns false with a one-line
    /// message in `error` when that is impossible.
    bool start(std::string& error);

    /// Runs until quit (or --frames ticks). Returns the exit code.
    int run(Hooks hooks);

    /// Appends an event to the input script while the run goes (input made by a program that
    /// watches the game); its tick must not come before the script's last event.
    void appendScripted(const ScriptedEvent& event) { script_.events.push_back(event); }

    /// Asks the loop to end after the current tick; run() then returns `exitCode`.
    void requestQuit(int exitCode = 0) {
        quitRequested_ = true;
        if (exitCode != 0) exitCode_ = exitCode;
    }

    const RunOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }
    /// The logical stage size, computed once from the screen (or window) size.
    const StageSize& stage() const { return stage_; }
    /// The renderer every texture is made for; valid after start().
    SDL_Renderer* renderer() const { return renderer_; }
    /// The full-screen size the stage size comes from (the virtual screen when headless).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    /// The folder holding the executable (the application directory).
    static std::filesystem::path executableFolder();
    /// True for a window event that changed the window's size.
    static bool isWindowResize(const SDL_Event& event);
    /// The window's size in pixels (the stage size in a headless run).
    void windowSize(int& width, int& height) const;
    /// Ticks run so far, active or not.
    long long tickCount() const { return tickCount_; }
    bool active() const { return active_; }

    /// Saves a PNG of the stage as drawn now. Returns false (traced) on failure.
    bool saveScreenshot(const std::string& file);

private:
    struct Sdl;
    bool pumpEvents();    ///< false when the app is asked to quit
    bool quitSignalled(); ///< true (and quitting) after SIGTERM or SIGINT
    void applyScript(long long tick);
    void setActive(bool active);
    void runTick();
    void renderFrame();
    void handleTargetsReset(bool deviceLost);

    RunOptions options_;
    Hooks hooks_;
    std::unique_ptr<Sdl> sdl_;
    SDL_Renderer* renderer_ = nullptr; ///< owned by sdl_
    StageSize stage_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    InputScript script_;
    std::size_t nextScripted_ = 0;
    long long tickCount_ = 0;
    bool active_ = true;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

} // namespace skarnel
