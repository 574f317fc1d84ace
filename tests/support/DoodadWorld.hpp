#pragma once
// A game root that is not started, holding the game's own built assets: enough to build the
// doodad manager without booting the screens.
#include <filesystem>
#include <memory>

#include "support/BuiltAssets.hpp"
#include "support/TestGame.hpp"

struct SDL_Renderer;

namespace skarnel::testing {

struct DoodadWorld {
    TestGame test{{}, Assets::Built, false};
    bool loaded = false;

    /// `renderer` makes the texture pages (null: sizes only, nothing to draw).
    explicit DoodadWorld(SDL_Renderer* renderer) {
        Game& game = *test.game;
        game.assets = std::make_unique<AssetStore>(renderer, testing::builtAssetRoot());
        game.assets->enqueue("assets/game");
        game.assets->loadQueue([this](double ratio) { loaded = ratio >= 1; });
        for (int i = 0; i < 1000 && !loaded; ++i)
            game.assets->tick();
        game.deviceWidth = 480;
        game.deviceHeight = 270;
    }
};

} // namespace skarnel::testing
