// The wall turret in a play screen: it opens only for an archer level with it, fires one
// fireball from its mouth the way it faces, shuts and opens again on its rhythm; its hits
// cost life by kind, show four bursts each and drop toward the shooter; the lethal hit takes
// it out in the next update.
#include <gtest/gtest.h>

#include <string>

#include "PlayRig.hpp"
#include "managers/ParticleManager.hpp"
#include "objects/BombArrow.hpp"
#include "objects/Fireball.hpp"
#include "objects/Heart.hpp"
#include "objects/Pickup.hpp"
#include "objects/WallBoss.hpp"

namespace skarnel {
namespace {

using testing::PlayRig;

struct WallTurrets : ::testing::Test {
    PlayRig r;
    void SetUp() override {
        ASSERT_TRUE(r.loaded);
        r.enter(); // the archer stands at x 230
    }
    void TearDown() override { r.game().random.forceRolls(std::nullopt); }

    /// Level y that puts a turret's centre `above` units above the archer's centre.
    int levelYAbove(double above) {
        return static_cast<int>(r.player().body.position().y - above) - r.game().deviceHeight;
    }
    WallBoss& spawn(int x, int y, bool faceLeft) {
        r.lm->spawnWallBoss(x, y, faceLeft);
        return *r.lm->wallBossArray.back();
    }
};

TEST_F(WallTurrets, OpensOnlyForALevelArcherFiresFromItsMouthAndKeepsItsRhythm) {
    // Facing away from the archer, so that its fireballs never reach him.
    WallBoss& right = spawn(400, levelYAbove(30), false); // "wallBossLeft": faces right
    WallBoss& high = spawn(60, levelYAbove(45), true);    // "wallBossRight": faces left, too high
    EXPECT_DOUBLE_EQ(right.container.scaleX, -1);
    EXPECT_DOUBLE_EQ(high.container.scaleX, 1);
    int opened = -1, fired = -1, shut = -1, reopened = -1;
    for (int update = 1; update <= 260; ++update) {
        const bool wasOpen = right.attacking;
        const std::size_t balls = r.lm->fireballArray.size();
        r.frame();
        if (!wasOpen && right.attacking) (opened < 0 ? opened : reopened) = update;
        if (wasOpen && !right.attacking && shut < 0) shut = update;
        if (r.lm->fireballArray.size() > balls && fired < 0) {
            fired = update;
            const Fireball& ball = *r.lm->fireballArray.back();
            const PhysicsVec at = right.body.position();
            EXPECT_NEAR(ball.body.position().x, static_cast<int>(at.x) + 9 + 100.0 / 60, 1e-6)
                << "x + 9, one step on";
            EXPECT_NEAR(ball.body.position().y, static_cast<int>(at.y) + 7, 1e-6);
            EXPECT_DOUBLE_EQ(ball.body.velocity().x, 100) << "toward its facing";
        }
        EXPECT_FALSE(high.attacking)
            << "45 units above the archer it stays shut, update " << update;
    }
    EXPECT_EQ(opened, 121) << "the first update after a count of 120";
    EXPECT_EQ(fired, opened + 37);
    EXPECT_EQ(shut, opened + 74);
    EXPECT_EQ(reopened, shut + 47) << "the count goes on from 74";
    EXPECT_NEAR(right.body.position().x, 400, 1e-6) << "fixed to its wall";

    // Brought level after a long wait, the high one opens at once and fires 37 updates later.
    PhysicsVec p = high.body.position();
    p.y = r.player().body.position().y - 20;
    high.body.setPosition(p);
    r.frame();
    EXPECT_TRUE(high.attacking);
    auto leftward = [&] {
        std::vector<const Fireball*> balls;
        for (const Fireball* ball : r.lm->fireballArray) {
            if (ball->body.velocity().x < 0) balls.push_back(ball);
        }
        return balls;
    };
    r.frames(36);
    EXPECT_TRUE(leftward().empty());
    r.frame();
    ASSERT_EQ(leftward().size(), 1u) << "37 updates after it opened, flying left";
    EXPECT_NEAR(leftward()[0]->body.position().x,
                static_cast<int>(high.body.position().x) - 9 - 100.0 / 60, 1e-6);
}

TEST_F(WallTurrets, HitsCostLifeByKindShowFourBurstsAndDropTowardTheShooter) {
    struct Case {
        const char* what;
        bool bomb;
        int shotLevel;
        int hits; ///< hits that leave it alive
        double roll;
        bool quiver; ///< a quiver with room in it
        double fromX;
        std::size_t hearts, bombArrows;
    };
    const Case cases[] = {
        {"plain arrows from the left", false, 0, 7, 0.2, false, 100, 1, 0},
        {"fire arrows from the right", false, 1, 3, 0.2, false, 500, 1, 0},
        {"bombs, a quiver with room", true, 0, 2, 0.7, true, 500, 0, 1},
        {"bombs, no quiver", true, 0, 2, 0.7, false, 500, 0, 0},
        {"plain arrows, a high roll", false, 0, 7, 0.95, true, 100, 0, 0},
    };
    ParticleManager& particles = *r.game().particleManager;
    for (const Case& c : cases) {
        r.game().saveFile->setShotLevel(c.shotLevel);
        r.game().saveFile->setMaxBombArrows(c.quiver ? 5 : 0);
        r.game().saveFile->setBombArrows(0);
        r.game().random.forceRolls(c.roll);
        WallBoss& turret = spawn(300, levelYAbove(100), true);
        const double x = turret.body.position().x;
        for (int i = 0; i < c.hits; ++i) {
            const std::size_t free = particles.wallBossParticlePool.available();
            turret.hit(c.fromX, c.bomb);
            EXPECT_EQ(particles.wallBossParticlePool.available(), free - 4)
                << c.what << ": four bursts a hit";
            EXPECT_GT(turret.life(), 0) << c.what;
            r.frames(60); // the bursts play out
        }
        EXPECT_EQ(turret.life(), 8 - c.hits * (c.bomb ? 3 : c.shotLevel + 1)) << c.what;
        EXPECT_DOUBLE_EQ(turret.container.scaleX, 1) << c.what << ": hits never turn it";
        EXPECT_TRUE(r.lm->heartArray.empty() && r.lm->bombArrowArray.empty())
            << c.what << ": no drop before";
        turret.hit(c.fromX, c.bomb);
        EXPECT_LE(turret.life(), 0) << c.what;
        EXPECT_EQ(r.lm->heartArray.size(), c.hearts) << c.what;
        EXPECT_EQ(r.lm->bombArrowArray.size(), c.bombArrows) << c.what;
        const double toward = c.fromX > x ? 1 : -1;
        for (Pickup* drop :
             {static_cast<Pickup*>(r.lm->heartArray.empty() ? nullptr : r.lm->heartArray[0]),
              static_cast<Pickup*>(r.lm->bombArrowArray.empty() ? nullptr
                                                                : r.lm->bombArrowArray[0])}) {
            if (!drop) continue;
            EXPECT_DOUBLE_EQ(drop->body.position().x, static_cast<int>(x + 6 * toward)) << c.what;
            EXPECT_GT(drop->body.velocity().x * toward, 0)
                << c.what << ": thrown toward the shooter";
        }
        EXPECT_FALSE(turret.dead) << c.what;
        ASSERT_EQ(r.lm->wallBossArray.size(), 1u) << c.what;
        r.frame();
        EXPECT_TRUE(r.lm->wallBossArray.empty()) << c.what << ": removed in the next update";
        while (!r.lm->heartArray.empty())
            r.lm->destroyHeart(r.lm->heartArray.back());
        while (!r.lm->bombArrowArray.empty())
            r.lm->destroyBombArrow(r.lm->bombArrowArray.back());
        r.frames(60);
    }
}

} // namespace
} // namespace skarnel
