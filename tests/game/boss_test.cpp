// The bosses in their rooms of the real world: the gate that puts a beaten boss's reward
// chest in its place, the lethal hit that happens once and is saved at once, and the
// timings of the spider's attacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "PlayTestGame.hpp"
#include "code/SaveRecord.hpp"
#include "objects/Enemies.hpp"
#include "objects/GreenShot.hpp"
#include "objects/Heart.hpp"
#include "objects/HighJump.hpp"
#include "platform/Renderer.hpp"

namespace skarnel {
namespace {

using namespace testing;

constexpr int kSpiderRoom = 23;
constexpr double kQuarter = std::numbers::pi / 4;

struct SpiderRoom : ::testing::Test {
    PlayTestGame g{""}; // the built world
    void SetUp() override {
        if (!std::filesystem::exists(builtAssetRoot() / "game" / "levels.xml")) GTEST_SKIP() << "no level document";
    }
    /// Enters the spider's room by its door with the given bossData, the archer at its left.
    void enter(std::vector<double> bosses) {
        ASSERT_TRUE(g.t.load());
        g.game().saveFile->setNumberList("bossData", bosses);
        ASSERT_TRUE(g.enter(kSpiderRoom, 40, -100));
    }
    SpiderBoss& spider() { return *g.lm().spiderBossArray.at(0); }
    std::size_t shots() { return g.lm().greenShotArray.size(); }
    void clearShots() {
        while (!g.lm().greenShotArray.empty()) g.lm().destroyGreenShot(g.lm().greenShotArray.back());
    }
};

TEST_F(SpiderRoom, AnUnbeatenSpiderHoldsItsRoomAndABeatenOneLeavesTheHighJumpChestInItsPlace) {
    enter({0, 0, 0, 0, 0});
    ASSERT_EQ(g.lm().spiderBossArray.size(), 1u);
    EXPECT_TRUE(g.lm().highJumpArray.empty());
    EXPECT_EQ(spider().state(), SpiderBoss::TRACKING_ATTACK);

    // Beaten (as the save record says from now on), the room is rebuilt on the next entry.
    g.game().saveFile->setNumberList("bossData", {1, 0, 0, 0, 0});
    g.lm().changeLevel(kSpiderRoom, 40, -100);
    for (int i = 0; i < 300 && g.lm().changing(); ++i) g.t.tick();
    ASSERT_FALSE(g.lm().changing());
    EXPECT_TRUE(g.lm().spiderBossArray.empty());
    ASSERT_EQ(g.lm().highJumpArray.size(), 1u);
    const PhysicsVec at = g.lm().highJumpArray[0]->body.position();
    EXPECT_EQ(at.x, 580);
    EXPECT_EQ(at.y, g.game().deviceHeight - 100);
    EXPECT_EQ(g.lm().spiderBossPool->available(), 2u) << "no spider was lent";
}

TEST_F(SpiderRoom, TheLethalHitComesOnceItPlacesTheChestSavesTheDefeatAndDropsTwoHearts) {
    enter({0, 0, 0, 0, 0});
    g.game().saveFile->setNumber("shotLevel", 0);
    SpiderBoss& s = spider();
    for (int i = 0; i < 4; ++i) s.hit(0);
    EXPECT_EQ(s.life(), 1);
    EXPECT_TRUE(g.lm().highJumpArray.empty());
    EXPECT_NE(s.state(), SpiderBoss::DEATH);
    const std::size_t heartsBefore = g.lm().heartArray.size();

    s.hit(0); // the fifth arrow
    EXPECT_EQ(s.state(), SpiderBoss::DEATH);
    EXPECT_EQ(g.lm().highJumpArray.size(), 1u);
    EXPECT_EQ(g.lm().heartArray.size(), heartsBefore + 2);
    EXPECT_EQ(g.game().saveFile->numberList("bossData"), (std::optional<std::vector<double>>({1, 0, 0, 0, 0})));
    const SaveStore disk(kSaveName, g.t.platform.saveFolder);
    EXPECT_EQ(disk.numberList("bossData"), (std::optional<std::vector<double>>({1, 0, 0, 0, 0}))) << "flushed";
    // The hit box is gone; a further hit changes nothing.
    const auto& shapes = s.body.shapes();
    EXPECT_EQ(std::find(shapes.begin(), shapes.end(), &s.box), shapes.end());
    s.hit(0, true);
    EXPECT_EQ(g.lm().highJumpArray.size(), 1u);
    EXPECT_EQ(g.lm().heartArray.size(), heartsBefore + 2);
    EXPECT_EQ(s.life(), 0);

    // It rests 60 frames, fades for 200 and is gone on the 261st update after the hit.
    for (int i = 0; i < 260; ++i) g.t.tick();
    ASSERT_EQ(g.lm().spiderBossArray.size(), 1u);
    EXPECT_NEAR(s.container.alpha, 0, 1e-9);
    EXPECT_GT(s.body.position().y, g.game().deviceHeight - 150.0) << "it sank toward the floor";
    g.t.tick();
    EXPECT_TRUE(g.lm().spiderBossArray.empty());
    EXPECT_EQ(g.lm().spiderBossPool->available(), 2u);
}

TEST_F(SpiderRoom, ItArrivesTrackingAndFiresItsFirstAimedShotOnThe121stUpdateHeldAt45Degrees) {
    enter({0, 0, 0, 0, 0});
    clearShots();
    g.lm().destroySpiderBoss(&spider());
    g.lm().spawnSpiderBoss(380, -150);
    SpiderBoss& s = spider();
    for (int i = 0; i < 120; ++i) s.update();
    EXPECT_EQ(shots(), 0u);
    // The archer stands low on the left: the head turns to its limit on his side.
    EXPECT_DOUBLE_EQ(s.headRotation(), kQuarter);
    s.update();
    ASSERT_EQ(shots(), 1u);
    const PhysicsVec v = g.lm().greenShotArray[0]->body.velocity();
    EXPECT_NEAR(std::atan2(v.y, v.x), 3 * kQuarter, 1e-9) << "down and to the left";
    EXPECT_NEAR(std::hypot(v.x, v.y), GreenShot::kSpeed, 1e-9);
    for (int i = 0; i < 120; ++i) s.update();
    EXPECT_EQ(shots(), 1u);
    s.update();
    EXPECT_EQ(shots(), 2u) << "then every 121 updates";
}

TEST_F(SpiderRoom, ASpreadFiresSevenShotsAndEndsAfter197UpdatesStartingOnTheArchersSide) {
    enter({0, 0, 0, 0, 0});
    // A hit while it tracks makes it move; after its move it starts an attack at random.
    // Try until the draw gives a spread.
    bool seen = false;
    for (int attempt = 0; attempt < 60 && !seen; ++attempt) {
        clearShots();
        if (!g.lm().spiderBossArray.empty()) g.lm().destroySpiderBoss(&spider());
        g.lm().spawnSpiderBoss(380, -150);
        SpiderBoss& s = spider();
        s.hit(0);
        ASSERT_EQ(s.state(), SpiderBoss::MOVE);
        // Held in place, right of the archer (no wall turns it here).
        for (int i = 0; i < 301 && s.state() == SpiderBoss::MOVE; ++i) {
            s.body.setPosition({380, s.body.position().y});
            s.update();
        }
        ASSERT_NE(s.state(), SpiderBoss::MOVE) << "a move ends when its count passes 300";
        if (s.state() != SpiderBoss::SPREAD_ATTACK) continue;
        seen = true;
        EXPECT_DOUBLE_EQ(s.headRotation(), kQuarter) << "down-left, toward the archer";
        EXPECT_TRUE(s.leftToRight);
        std::vector<int> shotUpdates;
        int updates = 0;
        while (s.state() == SpiderBoss::SPREAD_ATTACK && updates < 400) {
            const std::size_t before = shots();
            s.update();
            ++updates;
            if (shots() > before) shotUpdates.push_back(updates);
        }
        EXPECT_EQ(shotUpdates, (std::vector<int>{3, 34, 65, 96, 127, 158, 189}));
        EXPECT_EQ(updates, 197);
        EXPECT_EQ(s.state(), SpiderBoss::MOVE);
        EXPECT_EQ(s.headRotation(), 0);
    }
    EXPECT_TRUE(seen) << "no spread in 60 draws";
}

TEST_F(SpiderRoom, AMovingSpiderTurnsAtTheEnemyBlocksOfItsRoomAndStaysBetweenThem) {
    enter({0, 0, 0, 0, 0});
    SpiderBoss& s = spider();
    s.hit(0); // tracking: now moving, left or right at random
    ASSERT_EQ(s.state(), SpiderBoss::MOVE);
    const bool left = s.walkLeft;
    const double y = s.body.position().y;
    int turns = 0;
    bool last = s.walkLeft;
    double low = s.body.position().x, high = low;
    for (int i = 0; i < 250 && s.state() == SpiderBoss::MOVE; ++i) {
        g.t.tick();
        if (s.walkLeft != last) ++turns;
        last = s.walkLeft;
        low = std::min(low, s.body.position().x);
        high = std::max(high, s.body.position().x);
    }
    EXPECT_EQ(turns, 1) << "one block reached within 250 frames, whichever way it went";
    EXPECT_EQ(s.walkLeft, !left);
    EXPECT_EQ(s.container.scaleX, s.walkLeft ? 1 : -1);
    EXPECT_GT(low, 80);
    EXPECT_LT(high, 560);
    EXPECT_DOUBLE_EQ(s.body.position().y, y) << "it hangs at its height";
}

TEST_F(SpiderRoom, AScreenshotOfTheSpiderInItsLair) {
    enter({0, 0, 0, 0, 0});
    for (int i = 0; i < 130; ++i) g.t.tick(); // its first aimed shot is on its way
    ASSERT_EQ(g.lm().spiderBossArray.size(), 1u);
    // The view follows the archer; put it on the spider.
    g.play->world.x = -(spider().body.position().x - 240);
    Renderer renderer(g.canvas.renderer());
    renderer.render(g.t.stage);
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(g.canvas.savePng((out / "spiderBoss.png").string()));
    // The hourglass red shows on its body.
    const PhysicsVec at = spider().body.position();
    bool red = false;
    for (int dy = -20; dy <= 20 && !red; ++dy) {
        for (int dx = -30; dx <= 30 && !red; ++dx) {
            const SoftwareCanvas::Pixel p = g.canvas.pixel(static_cast<int>(at.x + dx + g.play->world.x),
                                                           static_cast<int>(at.y + dy + g.play->world.y));
            red = p.r == 0xac && p.g == 0x32 && p.b == 0x32;
        }
    }
    EXPECT_TRUE(red);
}

} // namespace
} // namespace skarnel
