#pragma once
// The platform services the game is given at start: the display framework (stage, renderer,
// global clock), sound, input devices, the outside services and facts about the run. The
// application owns every service for the whole run; the game only refers to them.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Random.hpp"

struct SDL_Renderer;

namespace skarnel {

class Clock;
class GameInput;
class IAnalytics;
class InputEvents;
class SoundSystem;
class Stage;
class WebLinks;

struct Platform {
    Stage& stage;           ///< the display tree's root
    Clock& juggler;         ///< the global animation clock; runs while the app is active
    SDL_Renderer* renderer; ///< textures are made for it (opaque to game code)
    SoundSystem& sound;
    InputEvents& input;   ///< keys and touches
    GameInput& gameInput; ///< game controllers
    WebLinks& webLinks;
    IAnalytics& analytics;
    std::filesystem::path assetRoot; ///< the folder holding load/ and game/
    std::filesystem::path saveFolder;
    int screenWidth = 0; ///< the full-screen size in pixels the stage size comes from
    int screenHeight = 0;
    bool headless = false;
    std::function<void()> quit; ///< ends the application after the current tick
    /// Ends start-up: prints the one-line message and quits with a non-zero exit code.
    std::function<void(const std::string& message)> fail;
    std::uint64_t seed = Random::kDefaultSeed; ///< the first seed of the game's random source
};

} // namespace skarnel
