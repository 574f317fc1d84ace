// A picture of a room with the enemies in it, for a human look: written to the build
// folder (screens/enemies.png); the test checks only that the enemies are there and drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PlayTestGame.hpp"
#include "objects/Enemies.hpp"
#include "platform/Renderer.hpp"

namespace skarnel {
namespace {

using namespace testing;

std::string enemy(const std::string& type, int x, int y) {
    return "<enemy type=\"" + type + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
}

TEST(EnemyScreenshots, ARoomWithRisersWalkersAndRunners) {
    std::string rows = floorRows(24);
    for (int r = 1; r < 14; ++r) rows += blockRow(0, r) + blockRow(23, r);
    rows += enemy("skeleton", 300, -36) + enemy("armorSkeleton", 340, -36) + enemy("ninjaSkeleton", 380, -36) +
            enemy("skeleton", 455, -36) + enemy("armorGoblin", 120, -36) + enemy("slime", 180, -28) +
            enemy("bigGoblin", 420, -41) + enemy("lizard", 60, -36) + enemy("worgen", 100, -44) +
            enemy("bat", 200, -120);
    PlayTestGame g(levels(1, room(0, 24, 14, 1, rows)));
    ASSERT_TRUE(g.enter(0, 230, -38));
    LevelManager& lm = g.lm();
    EXPECT_EQ(lm.skeletonArray.size(), 2u);
    EXPECT_EQ(lm.armorSkeletonArray.size(), 1u);
    EXPECT_EQ(lm.ninjaSkeletonArray.size(), 1u);
    EXPECT_EQ(lm.armorGoblinArray.size(), 1u);
    EXPECT_EQ(lm.slimeArray.size(), 1u);
    EXPECT_EQ(lm.bigGoblinArray.size(), 1u);
    EXPECT_EQ(lm.lizardArray.size(), 1u);
    EXPECT_EQ(lm.worgenArray.size(), 1u);
    EXPECT_EQ(lm.batArray.size(), 1u);
    g.t.ticks(45); // the near risers come up
    EXPECT_FALSE(lm.skeletonArray[0]->waiting);
    EXPECT_TRUE(lm.skeletonArray[1]->waiting) << "225 units away: still hidden";

    Renderer renderer(g.canvas.renderer());
    renderer.render(g.t.stage);
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(g.canvas.savePng((out / "enemies.png").string()));
    // The bare skeleton's bone colour shows where it walks.
    const PhysicsVec at = lm.skeletonArray[0]->body.position();
    bool bone = false;
    for (int dy = -20; dy <= 10 && !bone; ++dy) {
        for (int dx = -6; dx <= 6 && !bone; ++dx) {
            const SoftwareCanvas::Pixel p = g.canvas.pixel(static_cast<int>(at.x) + dx + static_cast<int>(g.play->world.x),
                                                           static_cast<int>(at.y) + dy + static_cast<int>(g.play->world.y));
            bone = p.r == 0xcb && p.g == 0xdb && p.b == 0xfc;
        }
    }
    EXPECT_TRUE(bone);
}

} // namespace
} // namespace skarnel
