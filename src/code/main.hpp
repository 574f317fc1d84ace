#pragma once
// The entry class: prepares the stage, starts the display framework with the root Game and
// keeps the logical stage size.
#include <memory>

#include "code/Game.hpp"
#include "platform/Clock.hpp"
#include "platform/Platform.hpp"
#include "platform/Renderer.hpp"
#include "platform/Stage.hpp"
#include "platform/StageSize.hpp"

namespace skarnel {

/// The display framework: owns the stage, the renderer, the global animation clock and the
/// root Game. The services in `Services` belong to the application and outlive it.
class main final {
public:
    struct Services {
        SDL_Renderer* renderer;
        SoundSystem& sound;
        InputEvents& input;
        GameInput& gameInput;
        WebLinks& webLinks;
        IAnalytics& analytics;
        std::filesystem::path assetRoot;
        std::filesystem::path saveFolder;
        int screenWidth;
        int screenHeight;
        bool headless;
        std::function<void()> quit;
        std::function<void(const std::string&)> fail;
        std::uint64_t seed = Random::kDefaultSeed; ///< the game's random seed
    };

    explicit main(Services services);
    ~main();
    main(const main&) = delete;
    main& operator=(const main&) = delete;

    /// One tick of the framework: asset loading, the global clock, sound, then the root's
    /// frame handler.
    void tick(double seconds);
    /// Draws the stage into the renderer's current target.
    void render();
    /// Draws the outlines of the play screen's physics shapes over the frame, if play is up.
    void renderPhysicsDebug();
    /// The app went to the background (false) or came back (true).
    void activation(bool active);
    /// Render targets lost their contents, or the device lost every texture.
    void targetsReset(bool deviceLost);

    Stage& stage() { return *displayFramework_; }
    Clock& juggler() { return juggler_; }
    Game& game() { return *root_; }
    const StageSize& stageSize() const { return stageSize_; }

private:
    StageSize stageSize_;
    Clock juggler_;
    std::unique_ptr<Stage> displayFramework_;
    std::unique_ptr<Renderer> renderer_;
    Platform platform_;
    std::unique_ptr<Game> root_;
};

} // namespace skarnel
