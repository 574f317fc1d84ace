#pragma once
// A test game on the built assets with a level document of the test's own, drawing into an
// off-screen canvas, that goes straight into a play screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "objects/Level.hpp"
#include "platform/SoftwareCanvas.hpp"
#include "states/Play.hpp"
#include "support/BuiltAssets.hpp"
#include "support/TestGame.hpp"

namespace skarnel::testing {

/// An asset root that links every built asset and holds `levelsXml` as its level document.
inline void makeRootWithLevels(const std::filesystem::path& root, const std::string& levelsXml) {
    namespace fs = std::filesystem;
    const fs::path built = builtAssetRoot();
    fs::create_directories(root / "game");
    fs::create_directory_symlink(built / "load", root / "load");
    for (const fs::directory_entry& e : fs::directory_iterator(built / "game")) {
        if (e.path().filename() == "levels.xml") continue;
        fs::create_symlink(e.path(), root / "game" / e.path().filename());
    }
    std::ofstream(root / "game" / "levels.xml") << levelsXml;
}

/// One room of a level document: its attributes and its child elements as XML text.
inline std::string room(int number, int width, int height, int background,
                        const std::string& rows) {
    return "<level number=\"" + std::to_string(number) + "\" x=\"0\" y=\"" +
           std::to_string(number * 1000) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" background=\"" + std::to_string(background) + "\">" + rows +
           "</level>";
}

inline std::string levels(int count, const std::string& rooms) {
    return "<levels numLevels=\"" + std::to_string(count) + "\">" + rooms + "</levels>";
}

inline std::string blockRow(int x, int y, int tile = 1, const std::string& type = "noEdge",
                            int rotation = 0) {
    return "<block type=\"" + type + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" rotation=\"" + std::to_string(rotation) + "\" tile=\"" + std::to_string(tile) +
           "\"/>";
}

/// An enemy row of `type` at level (x, y).
inline std::string enemyRow(const std::string& type, int x, int y) {
    return "<enemy type=\"" + type + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\"/>";
}

inline std::string enemyBlockRow(int x, int y) {
    return "<enemyBlock x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
}

/// A floor of `width` grey bricks on row 0.
inline std::string floorRows(int width) {
    std::string rows;
    for (int c = 0; c < width; ++c)
        rows += blockRow(c, 0);
    return rows;
}

/// The game with a play screen up: `levelsXml` empty uses the built level document as it is.
struct PlayTestGame {
    SoftwareCanvas canvas{480, 270}; // outlives the game, whose textures are made for it
    TestGame t;
    Play* play = nullptr;

    explicit PlayTestGame(const std::string& levelsXml, Game::ScreenFactory factory = {})
        : t(std::move(factory), levelsXml.empty() ? Assets::Built : Assets::None, false) {
        if (!levelsXml.empty()) makeRootWithLevels(t.platform.assetRoot, levelsXml);
        t.platform.renderer = canvas.renderer();
        t.stage.addChild(*t.game);
    }

    Game& game() { return *t.game; }
    LevelManager& lm() { return *t.game->levelManager; }
    Level& level() { return *t.game->levelManager->level; }

    /// Loads, then enters play in `room` at the saved spot (level units) and runs until the
    /// screen has started. False when any of that did not happen.
    bool enter(int roomNumber = 0, int doorX = 230, int doorY = -138) {
        if (!t.load()) return false;
        game().saveFile->setLevelNumber(roomNumber);
        game().saveFile->setLastDoorX(doorX);
        game().saveFile->setLastDoorY(doorY);
        // A title-screen stand-in of the test may be fading in.
        for (int i = 0; i < 120 && game().transitionRunning(); ++i)
            t.tick();
        game().changeState(Game::PLAY_STATE, Game::FADE_TO_BLACK);
        play = dynamic_cast<Play*>(game().current_state);
        if (!play) return false;
        for (int i = 0; i < 120 && !play->started(); ++i)
            t.tick();
        if (!play->started()) return false;
        // Where the archer has a line at his walk-in (the new-game spot, the boss rooms), the
        // test starts once he has said it; elsewhere at once, during the walk-in.
        const bool intro = (roomNumber == 0 && doorX == 230) || roomNumber == 13 ||
                           roomNumber == 23 || roomNumber == 36 || roomNumber == 42;
        if (!intro) return true;
        for (int i = 0; i < 120 && !play->talkTextOpen && game().levelManager->changing(); ++i)
            t.tick();
        return pageThroughTalk(*play, *game().controlManager, [this] { t.tick(); });
    }
};

} // namespace skarnel::testing
