// A picture of a room with the wall turrets, a goblin and a plant in the middle of their
// attacks, for a human look: written to the build folder (screens/turretsGoblinPlant.png);
// the test checks that the level rows placed them facing their ways and that the attacks
// are under way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PlayTestGame.hpp"
#include "objects/Goblin.hpp"
#include "objects/Plant.hpp"
#include "objects/WallBoss.hpp"
#include "platform/Renderer.hpp"

namespace skarnel {
namespace {

using namespace testing;

TEST(TimedEnemyScreenshots, TurretsFireAGoblinThrowsAndAPlantSpits) {
    // A hall whose floor stands six tiles up, clear of the touch buttons.
    std::string rows = floorRows(24);
    for (int c = 1; c < 23; ++c)
        rows += blockRow(c, 5);
    for (int r = 1; r < 14; ++r)
        rows += blockRow(0, r) + blockRow(23, r);
    rows += enemyRow("wallBossLeft", 32, -150) + enemyRow("wallBossRight", 448, -150) +
            enemyRow("goblin", 120, -140) + enemyRow("plant", 330, -140);
    // The goblin's count starts at 9: it stands to throw at its 172nd update.
    PlayTestGame g(levels(1, room(0, 24, 14, 1, rows)));
    g.game().random.forceRolls(0.06);
    ASSERT_TRUE(g.enter(0, 230, -138));
    LevelManager& lm = g.lm();
    ASSERT_EQ(lm.wallBossArray.size(), 2u);
    ASSERT_EQ(lm.goblinArray.size(), 1u);
    ASSERT_EQ(lm.plantArray.size(), 1u);
    EXPECT_DOUBLE_EQ(lm.wallBossArray[0]->container.scaleX, -1)
        << "the left wall's turret faces right";
    EXPECT_DOUBLE_EQ(lm.wallBossArray[1]->container.scaleX, 1);
    for (int i = 0; i < 240 && !lm.plantArray[0]->attacking; ++i)
        g.t.tick();
    g.t.ticks(4);
    g.game().random.forceRolls(std::nullopt);

    Renderer renderer(g.canvas.renderer());
    renderer.render(g.t.stage);
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(g.canvas.savePng((out / "turretsGoblinPlant.png").string()));
    EXPECT_TRUE(lm.wallBossArray[0]->attacking && lm.wallBossArray[1]->attacking)
        << "both open, the archer is level";
    EXPECT_EQ(lm.fireballArray.size(), 2u) << "one fireball each";
    EXPECT_TRUE(lm.goblinArray[0]->attacking) << "the goblin stands to throw";
    EXPECT_TRUE(lm.plantArray[0]->attacking);
    EXPECT_DOUBLE_EQ(lm.plantArray[0]->container.scaleX, 1)
        << "the plant faces the archer on its left";
}

} // namespace
} // namespace skarnel
