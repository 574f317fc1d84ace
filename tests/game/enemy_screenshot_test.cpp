// A picture of a room with the enemies in it, for a human look: written to the build
// folder (screens/enemies.png); the test checks only that the enemies are there and drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlayTestGame.hpp"
#include "objects/AngledShot.hpp"
#include "objects/Enemies.hpp"
#include "platform/Renderer.hpp"

namespace skarnel {
namespace {

using namespace testing;

std::string enemy(const std::string& type, int x, int y) {
    return "<enemy type=\"" + type + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\"/>";
}

TEST(EnemyScreenshots, ARoomWithRisersWalkersAndRunners) {
    std::string rows = floorRows(24);
    for (int r = 1; r < 14; ++r)
        rows += blockRow(0, r) + blockRow(23, r);
    rows += enemy("skeleton", 300, -36) + enemy("armorSkeleton", 340, -36) +
            enemy("ninjaSkeleton", 380, -36) + enemy("skeleton", 455, -36) +
            enemy("armorGoblin", 120, -36) + enemy("slime", 180, -28) +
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
            const SoftwareCanvas::Pixel p =
                g.canvas.pixel(static_cast<int>(at.x) + dx + static_cast<int>(g.play->world.x),
                               static_cast<int>(at.y) + dy + static_cast<int>(g.play->world.y));
            bone = p.r == 0xcb && p.g == 0xdb && p.b == 0xfc;
        }
    }
    EXPECT_TRUE(bone);
}

TEST(EnemyScreenshots, ARoomWithShootersJumpersAndCrawlers) {
    std::string rows = floorRows(24);
    for (int r = 1; r < 14; ++r)
        rows += blockRow(0, r) + blockRow(23, r);
    rows += enemy("pod", 80, -41) + enemy("daddySpider", 160, -150) +
            enemy("jumpingSpider", 400, -29) + enemy("crawlingGargoyle", 300, -41) +
            enemy("daddySpider", 420, -170);
    PlayTestGame g(levels(1, room(0, 24, 14, 1, rows)));
    ASSERT_TRUE(g.enter(0, 230, -38));
    LevelManager& lm = g.lm();
    ASSERT_EQ(lm.podArray.size(), 1u);
    ASSERT_EQ(lm.daddySpiderArray.size(), 2u);
    ASSERT_EQ(lm.jumpingSpiderArray.size(), 1u);
    ASSERT_EQ(lm.crawlingGargoyleArray.size(), 1u);
    g.t.ticks(10);
    // A hit sends the gargoyle up; the pod's fan and the spiders' shots follow in time.
    lm.crawlingGargoyleArray[0]->hit(0);
    g.t.ticks(200);

    Renderer renderer(g.canvas.renderer());
    renderer.render(g.t.stage);
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(g.canvas.savePng((out / "shooters.png").string()));
    EXPECT_FALSE(lm.podShotArray.empty()) << "the pod's fan is in the air";
    EXPECT_FALSE(lm.dragonShotArray.empty()) << "the climbing gargoyle has fired";
    // The pod's violet bulb shows where it stands.
    const PhysicsVec at = lm.podArray[0]->body.position();
    bool violet = false;
    for (int dy = -40; dy <= 10 && !violet; ++dy) {
        for (int dx = -12; dx <= 12 && !violet; ++dx) {
            const SoftwareCanvas::Pixel p =
                g.canvas.pixel(static_cast<int>(at.x) + dx + static_cast<int>(g.play->world.x),
                               static_cast<int>(at.y) + dy + static_cast<int>(g.play->world.y));
            violet = p.r == 0x76 && p.g == 0x42 && p.b == 0x8a;
        }
    }
    EXPECT_TRUE(violet);
}

TEST(EnemyScreenshots, TheScorpionFiresAFanWithItsTailRaised) {
    // A floor six rows deep, so that the scorpion and its fan stand clear of the touch buttons.
    std::string rows;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 24; ++c)
            rows += blockRow(c, r);
    }
    for (int r = 6; r < 14; ++r)
        rows += blockRow(0, r) + blockRow(23, r);
    rows += enemy("scorpion", 380, -133);
    PlayTestGame g(levels(1, room(0, 24, 14, 1, rows)));
    ASSERT_TRUE(g.enter(0, 60, -138));
    LevelManager& lm = g.lm();
    ASSERT_EQ(lm.scorpionArray.size(), 1u);
    g.game().random.forceRolls(0.7); // the raised tail, then the fans
    g.t.ticks(241 + 61 + 25);
    g.game().random.forceRolls(std::nullopt);
    EXPECT_EQ(lm.scorpionArray[0]->state(), Scorpion::SPREAD_ATTACK);
    EXPECT_EQ(lm.greenShotArray.size(), 3u);

    Renderer renderer(g.canvas.renderer());
    renderer.render(g.t.stage);
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(g.canvas.savePng((out / "scorpion.png").string()));
    // The scorpion and its shots are drawn above the row of touch buttons, where they show.
    Scorpion& scorpion = *lm.scorpionArray[0];
    const double buttonsTop = g.game().deviceHeight - 100;
    const Rect body = scorpion.container.boundsIn(nullptr);
    EXPECT_LT(body.y + body.h, buttonsTop);
    for (const GreenShot* shot : lm.greenShotArray)
        EXPECT_LT(shot->body.position().y + g.play->world.y, buttonsTop);
    // It is drawn: leaving it out changes the picture where it stands.
    std::vector<SoftwareCanvas::Pixel> with;
    for (int y = static_cast<int>(body.y); y < body.y + body.h; ++y) {
        for (int x = static_cast<int>(body.x); x < body.x + body.w; ++x)
            with.push_back(g.canvas.pixel(x, y));
    }
    scorpion.container.visible = false;
    renderer.render(g.t.stage);
    scorpion.container.visible = true;
    int differ = 0;
    std::size_t i = 0;
    for (int y = static_cast<int>(body.y); y < body.y + body.h; ++y) {
        for (int x = static_cast<int>(body.x); x < body.x + body.w; ++x)
            differ += with[i++] == g.canvas.pixel(x, y) ? 0 : 1;
    }
    EXPECT_GT(differ, 200);
}

} // namespace
} // namespace skarnel
