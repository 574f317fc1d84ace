// A picture of the archer standing in the first room of the real world after the play
// screen's start, for a human look: written to the build folder (screens/).
#include <gtest/gtest.h>

#include <filesystem>

#include "PlayTestGame.hpp"
#include "objects/Player.hpp"
#include "platform/Renderer.hpp"

namespace skarnel {
namespace {

using testing::PlayTestGame;

TEST(PlayerScreenshot, TheArcherStandsAtTheNewGameSpotOfRoomZero) {
    if (!std::filesystem::exists(testing::builtAssetRoot() / "game" / "levels.xml")) {
        GTEST_SKIP() << "the build has no level document";
    }
    PlayTestGame g("");
    ASSERT_TRUE(g.enter(0));
    for (int i = 0; i < 90; ++i) g.t.tick(); // the fade in, and the archer settles on the floor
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
