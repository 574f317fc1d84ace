#pragma once
// A whole game on test services: headless stage, global clock, sound on the dummy driver,
// input with a fake controller service, a fresh save folder and a small asset root.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "code/Game.hpp"
#include "platform/Analytics.hpp"
#include "platform/GameInput.hpp"
#include "platform/InputEvents.hpp"
#include "platform/SoundSystem.hpp"
#include "platform/Stage.hpp"
#include "platform/TickScheduler.hpp"
#include "platform/WebLinks.hpp"
#include "support/BuiltAssets.hpp"

namespace skarnel::testing {

/// A temporary folder, removed with the object.
class TempFolder final {
public:
    explicit TempFolder(const std::string& tag) {
        static int serial = 0;
        path_ =
            std::filesystem::temp_directory_path() /
            ("skarnel-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// An asset root with load/ (the splash) and game/ (atlas, font, sounds, music, levels)
/// made from the fixture pack.
inline void makeFixtureAssetRoot(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const fs::path pack = fs::path(SKARNEL_TEST_FIXTURES) / "assets" / "pack";
    fs::create_directories(root / "load");
    fs::copy(pack, root / "game", fs::copy_options::recursive);
    fs::rename(root / "game" / "splash.png", root / "load" / "splashScreen.png");
}

/// Where a test game's assets come from.
enum class Assets {
    Fixture, ///< the small fixture pack (fast; placeholder art)
    Built,   ///< the game's own assets as the build made them
    None,    ///< no asset folders at all
};

struct TestGame {
    TempFolder folder{"game"};
    Stage stage{480, 270};
    Clock juggler;
    SoundSystem sound;
    InputEvents input;
    FakeGameInput pads;
    WebLinks webLinks{true};
    LocalAnalytics analytics;
    int quits = 0;
    std::vector<std::string> failures;
    Platform platform{stage,
                      juggler,
                      nullptr,
                      sound,
                      input,
                      pads,
                      webLinks,
                      analytics,
                      folder.path() / "assets",
                      folder.path() / "save",
                      1920,
                      1080,
                      true,
                      [this] { ++quits; },
                      [this](const std::string& m) { failures.push_back(m); }};
    std::unique_ptr<Game> game;

    /// Makes the game; `factory` replaces its screens when given. The game joins the stage
    /// (which starts it) unless `start` is false.
    explicit TestGame(Game::ScreenFactory factory = {}, Assets assets = Assets::Fixture,
                      bool start = true) {
        if (assets == Assets::Fixture) makeFixtureAssetRoot(platform.assetRoot);
        if (assets == Assets::Built) platform.assetRoot = testing::builtAssetRoot();
        std::filesystem::create_directories(platform.saveFolder);
        game = std::make_unique<Game>(platform);
        if (factory) game->setScreenFactory(std::move(factory));
        if (start) stage.addChild(*game);
    }
    ~TestGame() { game.reset(); }

    /// One tick of the framework, as the application runs it.
    void tick() {
        if (game->assets) game->assets->tick();
        juggler.advanceTime(TickScheduler::kTickSeconds);
        sound.tick(TickScheduler::kTickSeconds);
        game->update(TickScheduler::kTickSeconds);
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            tick();
    }
    /// Ticks until loading has ended (at most `limit` ticks); false if it did not.
    bool load(int limit = 600) {
        for (int i = 0; i < limit && !game->gameLoaded; ++i)
            tick();
        return game->gameLoaded;
    }
};

/// Pages through whatever the dialogue banner shows (the archer's room intro, a chest's
/// line) as a reader tapping the jump button would; `step` runs one frame. False when the
/// banner is still open after `limit` frames.
template <typename PlayScreen, typename Step>
bool pageThroughTalk(PlayScreen& play, ControlManager& input, Step step, int limit = 600) {
    for (int i = 0; i < limit && play.talkTextOpen; i += 2) {
        input.press(1); // a press edge: the next input update turns the tap on
        step();
        input.release(1);
        if (!play.talkTextOpen) break; // the tap that closed the banner is spent on it
        step();
    }
    input.takeJumpTap();
    return !play.talkTextOpen;
}

} // namespace skarnel::testing
