// A picture of the archer standing in the first room of the real world after the play
// screen's start, for a human look: written to the build folder (screens/).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "PlayTestGame.hpp"
#include "objects/Player.hpp"
#include "platform/Renderer.hpp"

namespace skarnel {
namespace {

using testing::PlayTestGame;

TEST(PlayerScreenshot, TheArcherStandsAtTheNewGameSpotOfRoomZero) {
    SKARNEL_SKIP_WITHOUT_BUILT_LEVELS();
    PlayTestGame g("");
    ASSERT_TRUE(g.enter(0));
    for (int i = 0; i < 90; ++i)
        g.t.tick(); // the fade in, and the archer settles on the floor
    Player& p = *g.lm().player;
    EXPECT_FALSE(p.noControls);
    EXPECT_TRUE(p.onGround);
    EXPECT_EQ(p.animationState(), Player::STAND);
    EXPECT_NEAR(p.body.position().x, 230, 1e-6);
    EXPECT_NEAR(p.container.alpha, 1, 1e-9);
    EXPECT_NEAR(p.container.y, p.body.position().y, 1e-9);

    Renderer renderer(g.canvas.renderer());
    renderer.render(g.t.stage);
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(g.canvas.savePng((out / "archer_room0.png").string()));
}

} // namespace
} // namespace skarnel

namespace skarnel {
namespace {

TEST(PlayerInTheWorld, WalkingLeftFromTheStartPassesRoomZerosLeftDoor) {
    SKARNEL_SKIP_WITHOUT_BUILT_LEVELS();
    PlayTestGame g("");
    ASSERT_TRUE(g.enter(0));
    Game& game = g.game();
    // Room 0's left-wall door and where its link leads.
    const auto link =
        std::find_if(game.doorArray.begin(), game.doorArray.end(),
                     [](const std::array<int, 6>& r) { return r[0] == 0 && r[1] == 30; });
    ASSERT_NE(link, game.doorArray.end());
    const int otherX = (*link)[4];
    const int entryX = otherX == 30 ? -4 : otherX + 34;
    g.t.input.pressKey(KEY_A);
    for (int i = 0; i < 600 && game.saveFile->levelNumber() == 0; ++i)
        g.t.tick();
    g.t.input.releaseKey(KEY_A);
    EXPECT_EQ(game.saveFile->levelNumber(), (*link)[3]);
    EXPECT_EQ(game.saveFile->lastDoorX(), entryX);
    EXPECT_EQ(game.saveFile->lastDoorY(), (*link)[5] + 12);
    for (int i = 0; i < 90; ++i)
        g.t.tick();
    Player& p = *g.lm().player;
    EXPECT_FALSE(p.noControls);
    EXPECT_NEAR(p.body.position().x, entryX < 0 ? entryX + 54 : entryX - 54, 1.0);
    EXPECT_EQ(g.level().levelNumber, (*link)[3]);
}

} // namespace
} // namespace skarnel
