// Pictures of rooms of the real world in a play screen, for a human look: they are written
// to the build folder (screens/), and the test checks only that each shows a room.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "PlayTestGame.hpp"
#include "platform/Renderer.hpp"
#include "platform/Trace.hpp"
#include "platform/physics/DebugDraw.hpp"

namespace skarnel {
namespace {

using testing::PlayTestGame;

/// Distinct colours on a coarse grid of the canvas.
std::size_t colourCount(const SoftwareCanvas& canvas) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < canvas.height(); y += 3) {
        for (int x = 0; x < canvas.width(); x += 3) {
            const SoftwareCanvas::Pixel p = canvas.pixel(x, y);
            colours.insert((std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b);
        }
    }
    return colours.size();
}

TEST(PlayScreenshots, RoomsOfTheWorldShowTilesBackdropAndHud) {
    if (!std::filesystem::exists(testing::builtAssetRoot() / "game" / "levels.xml")) {
        GTEST_SKIP() << "the build has no level document";
    }
    PlayTestGame g("");
    ASSERT_TRUE(g.enter(0));
    Play& play = *g.play;
    Game& game = g.game();
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    Renderer renderer(g.canvas.renderer());
    g.t.tick();

    struct Shot {
        int room;
        double focusX;   ///< level units from the room's left edge
        double focusY;   ///< level units from the room's bottom, negative upward
        bool physics;
    };
    const Shot shots[] = {
        {0, 230, -138, false}, {0, 230, -138, true}, {1, 240, -100, false}, {5, 240, -100, false},
        {5, 400, -700, false}, {6, 240, -100, false}, {6, 600, -100, true},  {24, 240, -600, false},
        {37, 240, -100, false}, {43, 240, -100, false},
    };
    for (const Shot& s : shots) {
        if (static_cast<std::size_t>(s.room) >= game.levelArray.size()) continue;
        const LevelRow& header = game.levelArray[static_cast<std::size_t>(s.room)][0];
        game.graphicManager->cleanUp(); // as a room change gives the doodads back
        g.level().remove();
        g.level().add(s.room, levelInt(header[2]), levelInt(header[3]), levelInt(header[4]));
        play.setCamera({s.focusX, game.deviceHeight + s.focusY});
        renderer.render(g.t.stage);
        if (s.physics) drawPhysicsDebug(play.space, g.canvas.renderer(), {-play.world.x, -play.world.y});
        const std::string name = "room" + std::to_string(s.room) + "_" + std::to_string(static_cast<int>(s.focusX)) +
                                 "_" + std::to_string(static_cast<int>(-s.focusY)) + (s.physics ? "_physics" : "") +
                                 ".png";
        EXPECT_TRUE(g.canvas.savePng((out / name).string())) << name;
        EXPECT_GT(colourCount(g.canvas), 12u) << name;
        EXPECT_FALSE(g.level().blockShapes().empty()) << name;
    }
}

TEST(PlayScreenshots, EveryRoomOfTheWorldIsBuiltAndPictured) {
    if (!std::filesystem::exists(testing::builtAssetRoot() / "game" / "levels.xml")) {
        GTEST_SKIP() << "the build has no level document";
    }
    PlayTestGame g("");
    ASSERT_TRUE(g.enter(0));
    Play& play = *g.play;
    Game& game = g.game();
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens" / "rooms";
    std::filesystem::create_directories(out);
    Renderer renderer(g.canvas.renderer());
    TraceCapture traces;
    for (std::size_t room = 0; room < game.levelArray.size(); ++room) {
        const LevelRow& header = game.levelArray[room][0];
        const int width = levelInt(header[2]);
        const int height = levelInt(header[3]);
        game.graphicManager->cleanUp(); // as a room change gives the doodads back
        g.level().remove();
        g.level().add(static_cast<int>(room), width, height, levelInt(header[4]));
        // Two views: the bottom left and the top right of the room.
        const double views[2][2] = {{0, 0}, {20.0 * width, game.deviceHeight - 20.0 * height}};
        for (int v = 0; v < 2; ++v) {
            play.setCamera({views[v][0], views[v][1]});
            renderer.render(g.t.stage);
            const std::string name =
                "room" + std::string(room < 10 ? "0" : "") + std::to_string(room) + (v == 0 ? "a" : "b") + ".png";
            EXPECT_TRUE(g.canvas.savePng((out / name).string())) << name;
            EXPECT_GT(colourCount(g.canvas), 12u) << name;
        }
        EXPECT_FALSE(g.level().blockShapes().empty()) << "room " << room;
    }
    // Every tile of the world names a stamp and a tile code the game has.
    EXPECT_EQ(traces.count("nothing spawns for stamp"), 0);
    EXPECT_EQ(traces.count("nothing spawns for tile code"), 0);
    EXPECT_EQ(traces.count("outside the room"), 0);
}

} // namespace
} // namespace skarnel
