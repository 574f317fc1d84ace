// Pictures of every room of the world, whole and at 1x, for a human look: backdrop, tiles,
// doors, chests, doodads and the enemies where they spawn, written to build/review/rooms/NN.png.
// The test also holds the dressing to what the player can see: every doodad lies inside its
// room, mostly over open cells (the tiles draw over the doodads, so one sunk in the rock is
// lost), and no doodad is placed twice on one spot.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "PlayTestGame.hpp"
#include "platform/Renderer.hpp"

namespace skarnel {
namespace {

namespace fs = std::filesystem;
using testing::PlayTestGame;

/// The least share of a doodad's box that lies over open cells.
constexpr double kLeastOpenShare = 0.5;
constexpr double kSampleStep = 2; ///< units between the sample points of a doodad's box

/// Doodads of rooms dressed before this check that lie mostly in the rock: room, type and
/// level position. Move one into the open and drop its line.
struct KnownSunk {
    int room;
    std::string_view type;
    int x, y;
};
constexpr KnownSunk kKnownSunk[] = {
    {11, "Gargoyle2", 520, -280}, {16, "SmallTorch", 80, -220},  {21, "SpiderWeb2", 400, -260},
    {23, "SpiderWeb1", 80, -300}, {23, "SpiderWeb2", 280, -300}, {37, "Eyes", 200, -240},
    {38, "Cracks2", 480, -240},   {39, "SpiderWeb2", 240, -280}, {40, "Cracks1", 120, -260},
    {41, "Cracks3", 480, -260},
};

bool knownSunk(std::size_t room, std::string_view type, int x, int y) {
    return std::any_of(std::begin(kKnownSunk), std::end(kKnownSunk), [&](const KnownSunk& k) {
        return static_cast<std::size_t>(k.room) == room && k.type == type && k.x == x && k.y == y;
    });
}

struct Surface {
    SDL_Surface* s;
    ~Surface() { SDL_FreeSurface(s); }
};

/// Draws the whole room into `out` by moving the world under the stage-sized canvas.
void drawWholeRoom(PlayTestGame& g, Renderer& renderer, SDL_Surface* out, double roomH) {
    Play& play = *g.play;
    const double stageH = g.game().deviceHeight;
    const int cw = g.canvas.width();
    const int ch = g.canvas.height();
    for (int py = 0; py < out->h; py += ch) {
        for (int px = 0; px < out->w; px += cw) {
            play.world.x = -px;
            play.world.y = roomH - stageH - py;
            renderer.render(g.t.stage);
            g.canvas.flush();
            SDL_Rect from{0, 0, cw, ch};
            SDL_Rect to{px, py, cw, ch};
            SDL_BlitSurface(g.canvas.surface(), &from, out, &to);
        }
    }
}

TEST(RoomReview, EveryRoomIsPicturedWholeWithItsDoodadsInTheOpen) {
    SKARNEL_SKIP_WITHOUT_BUILT_LEVELS();
    PlayTestGame g("");
    ASSERT_TRUE(g.enter(0));
    Play& play = *g.play;
    Game& game = g.game();
    const fs::path out = fs::path(SKARNEL_BINARY_DIR) / "review" / "rooms";
    fs::create_directories(out);
    Renderer renderer(g.canvas.renderer());
    // The room alone: no HUD, no archer.
    play.uiContainer.visible = false;
    play.playerContainer.visible = false;
    const double stageH = game.deviceHeight;

    for (std::size_t room = 0; room < game.levelArray.size(); ++room) {
        const LevelRow& header = game.levelArray[room][0];
        const int width = levelInt(header[2]);
        const int height = levelInt(header[3]);
        const double roomW = Level::kTile * width;
        const double roomH = Level::kTile * height;
        game.graphicManager->cleanUp(); // as a room change gives the doodads back
        g.level().remove();
        g.level().add(static_cast<int>(room), width, height, levelInt(header[4]));
        // The enemies' pictures stand where their bodies were put.
        play.space.forEachBody([](Body& body) {
            if (body.userData().graphicUpdate) body.userData().graphicUpdate(body);
        });

        const std::string name = (room < 10 ? "0" : "") + std::to_string(room);
        Surface picture{SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(roomW),
                                                       static_cast<int>(roomH), 32,
                                                       g.canvas.surface()->format->format)};
        ASSERT_NE(picture.s, nullptr);
        drawWholeRoom(g, renderer, picture.s, roomH);
        EXPECT_EQ(IMG_SavePNG(picture.s, (out / (name + ".png")).c_str()), 0) << name;

        // Every doodad, in room units: x from the left wall, y from the ceiling down.
        const auto& tiles = g.level().tileArray;
        const auto open = [&](double x, double y) {
            const int c = std::clamp(static_cast<int>(x / Level::kTile), 0, width - 1);
            const int r =
                std::clamp(height - 1 - static_cast<int>(y / Level::kTile), 0, height - 1);
            return tiles[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] != Level::BLOCK;
        };
        std::set<std::tuple<std::string, double, double>> spots;
        int doodads = 0;
        for (Container* layer : {&play.doodadContainer, &play.animatedBackgroundContainer}) {
            for (int i = 0; i < layer->childCount(); ++i) {
                const DisplayObject& d = *layer->childAt(i);
                ++doodads;
                const int levelX = static_cast<int>(d.x);
                const int levelY = static_cast<int>(d.y - stageH);
                const std::string what = "room " + name + ": " + d.name + " at (" +
                                         std::to_string(levelX) + ", " + std::to_string(levelY) +
                                         ")";
                EXPECT_TRUE(spots.insert({d.name, d.x, d.y}).second) << what << " twice";
                Rect b = d.boundsIn(&play.world);
                b.y -= stageH - roomH;
                const bool inside = b.x >= -0.5 && b.y >= -0.5 && b.right() <= roomW + 0.5 &&
                                    b.bottom() <= roomH + 0.5;
                EXPECT_TRUE(inside) << what << " reaches out of the room";
                if (!inside) continue;
                int points = 0;
                int inTheOpen = 0;
                for (double y = b.y + kSampleStep / 2; y < b.bottom(); y += kSampleStep) {
                    for (double x = b.x + kSampleStep / 2; x < b.right(); x += kSampleStep) {
                        ++points;
                        inTheOpen += open(x, y) ? 1 : 0;
                    }
                }
                if (knownSunk(room, d.name, levelX, levelY)) continue;
                EXPECT_GE(inTheOpen, kLeastOpenShare * points)
                    << what << " is sunk in the rock: " << inTheOpen << "/" << points;
            }
        }
        EXPECT_GT(doodads, 0) << "room " << name << " has no dressing";
    }
}

} // namespace
} // namespace skarnel
