// Pictures of rooms of the real world in a play screen, for a human look: they are written
// to the build folder (screens/), and the test checks only that each shows a room.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

/// What the picture of a room shows, checked against the room's own grid: the share of the
/// solid cells in view whose centre pixel changes when the tile layer is left out, the same
/// for the empty cells (which no tile covers), and for the empty cells when the backdrop is
/// left out.
struct RoomPicture {
    int solidInView = 0;
    double solidTiled = 0;
    double emptyTiled = 0;
    double emptyBackdropped = 0;
};

RoomPicture lookAtRoom(PlayTestGame& g, Renderer& renderer) {
    Play& play = *g.play;
    Level& level = g.level();
    const double h = g.game().deviceHeight;
    std::vector<std::pair<int, int>> solid, empty;
    for (std::size_t c = 0; c < level.tileArray.size(); ++c) {
        for (std::size_t r = 0; r < level.tileArray[c].size(); ++r) {
            const int x = static_cast<int>(20.0 * c + 10 + play.world.x);
            const int y = static_cast<int>(h - 20.0 * r - 10 + play.world.y);
            if (x < 0 || y < 0 || x >= g.canvas.width() || y >= g.canvas.height()) continue;
            const int mark = level.tileArray[c][r];
            if (mark == Level::BLOCK)
                solid.push_back({x, y});
            else if (mark == Level::EMPTY)
                empty.push_back({x, y});
        }
    }
    // A cell is looked at over its inner 14 x 14 pixels, which no neighbouring tile reaches.
    using Cell = std::vector<SoftwareCanvas::Pixel>;
    const auto snapshot = [&](const std::vector<std::pair<int, int>>& at) {
        renderer.render(g.t.stage);
        std::vector<Cell> out;
        for (const auto& [cx, cy] : at) {
            Cell cell;
            for (int y = cy - 7; y < cy + 7; ++y) {
                for (int x = cx - 7; x < cx + 7; ++x) {
                    if (x >= 0 && y >= 0 && x < g.canvas.width() && y < g.canvas.height())
                        cell.push_back(g.canvas.pixel(x, y));
                }
            }
            out.push_back(std::move(cell));
        }
        return out;
    };
    const auto changed = [](const std::vector<Cell>& a, const std::vector<Cell>& b) {
        if (a.empty()) return 0.0;
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            n += a[i] == b[i] ? 0 : 1;
        return static_cast<double>(n) / static_cast<double>(a.size());
    };
    const auto solidAll = snapshot(solid), emptyAll = snapshot(empty);
    level.container.visible = false;
    const auto solidBare = snapshot(solid), emptyBare = snapshot(empty);
    level.container.visible = true;
    level.backContainer.visible = false;
    const auto emptyNoSky = snapshot(empty);
    level.backContainer.visible = true;
    renderer.render(g.t.stage); // the whole picture again, for the file
    return {static_cast<int>(solid.size()), changed(solidAll, solidBare),
            changed(emptyAll, emptyBare), changed(emptyAll, emptyNoSky)};
}

/// The room's tiles stand on its solid cells and nowhere else, and the backdrop fills the rest.
void expectRoomDrawn(const RoomPicture& p, int background, const std::string& name) {
    if (p.solidInView > 0) {
        EXPECT_GE(p.solidTiled, 0.8) << name << ": solid cells without their tiles";
    }
    EXPECT_EQ(p.emptyTiled, 0) << name << ": tiles drawn on empty cells";
    if (background >= 1 && background <= 4) {
        EXPECT_GE(p.emptyBackdropped, 0.8) << name << ": no backdrop";
    }
}

TEST(PlayScreenshots, RoomsOfTheWorldShowTilesBackdropAndHud) {
    SKARNEL_SKIP_WITHOUT_BUILT_LEVELS();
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
        double focusX; ///< level units from the room's left edge
        double focusY; ///< level units from the room's bottom, negative upward
        bool physics;
    };
    const Shot shots[] = {
        {0, 230, -138, false},  {0, 230, -138, true},   {1, 240, -100, false},
        {5, 240, -100, false},  {5, 400, -700, false},  {6, 240, -100, false},
        {6, 600, -100, true},   {24, 240, -600, false}, {37, 240, -100, false},
        {43, 240, -100, false},
    };
    for (const Shot& s : shots) {
        if (static_cast<std::size_t>(s.room) >= game.levelArray.size()) continue;
        const LevelRow& header = game.levelArray[static_cast<std::size_t>(s.room)][0];
        game.graphicManager->cleanUp(); // as a room change gives the doodads back
        g.level().remove();
        g.level().add(s.room, levelInt(header[2]), levelInt(header[3]), levelInt(header[4]));
        play.setCamera({s.focusX, game.deviceHeight + s.focusY});
        const std::string name = "room" + std::to_string(s.room) + "_" +
                                 std::to_string(static_cast<int>(s.focusX)) + "_" +
                                 std::to_string(static_cast<int>(-s.focusY)) +
                                 (s.physics ? "_physics" : "") + ".png";
        const RoomPicture picture = lookAtRoom(g, renderer);
        if (s.physics)
            drawPhysicsDebug(play.space, g.canvas.renderer(), {-play.world.x, -play.world.y});
        EXPECT_TRUE(g.canvas.savePng((out / name).string())) << name;
        EXPECT_GT(colourCount(g.canvas), 12u) << name;
        if (!s.physics) {
            expectRoomDrawn(picture, levelInt(header[4]), name);
            // The HUD over it: the first heart shows its red where it stands.
            const Rect heart = play.heart(1).boundsIn(nullptr);
            const SoftwareCanvas::Pixel p = g.canvas.pixel(static_cast<int>(heart.x + heart.w / 2),
                                                           static_cast<int>(heart.y + heart.h / 2));
            EXPECT_GT(p.r, 150) << name;
            EXPECT_LT(p.g, 100) << name;
        }
        EXPECT_FALSE(g.level().blockShapes().empty()) << name;
    }
}

TEST(PlayScreenshots, EveryRoomOfTheWorldIsBuiltAndPictured) {
    SKARNEL_SKIP_WITHOUT_BUILT_LEVELS();
    PlayTestGame g("");
    ASSERT_TRUE(g.enter(0));
    Play& play = *g.play;
    Game& game = g.game();
    const std::filesystem::path out =
        std::filesystem::path(SKARNEL_BINARY_DIR) / "screens" / "rooms";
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
            const std::string name = "room" + std::string(room < 10 ? "0" : "") +
                                     std::to_string(room) + (v == 0 ? "a" : "b") + ".png";
            const RoomPicture picture = lookAtRoom(g, renderer);
            EXPECT_TRUE(g.canvas.savePng((out / name).string())) << name;
            EXPECT_GT(colourCount(g.canvas), 12u) << name;
            expectRoomDrawn(picture, levelInt(header[4]), name);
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
