// The imps in a play screen: their patrols and turns, the freeze of a hit, the yellow
// imp's fireball timing, and the lethal hit's drop roll.
#include <gtest/gtest.h>

#include <string>

#include "PlayRig.hpp"
#include "objects/BombArrow.hpp"
#include "objects/Fireball.hpp"
#include "objects/Heart.hpp"
#include "objects/Imp.hpp"
#include "objects/Level.hpp"

namespace skarnel {
namespace {

using testing::PlayRig;

// Drives red and yellow imps frame by frame in a play screen. Each test gets its own PlayRig;
// SetUp enters the room, then the test spawns through the level manager `r.lm`, picks the newcomer
// from the back of its array, steps frames and reads body position, velocity or the object lists.
// Spawning has to follow `enter()`, and references to imps and fireballs are used only while these
// are still on their lists.
struct Imps : ::testing::Test {
    PlayRig r;
    void SetUp() override {
        ASSERT_TRUE(r.loaded);
        r.enter(); // the archer stands at x 230
    }
};

TEST_F(Imps, PatrolAcrossOrUpAndDownAndTurnAtTheFloor) {
    // The last argument picks the patrol: true moves the imp across, false up and down.
    r.lm->spawnImp(500, -200, true);
    Imp& across = *r.lm->impArray.back();
    r.lm->spawnImp(600, -200, false);
    Imp& upDown = *r.lm->impArray.back();
    const PhysicsVec a0 = across.body.position();
    const PhysicsVec u0 = upDown.body.position();
    r.frames(10);
    EXPECT_DOUBLE_EQ(across.body.position().x, a0.x - 10) << "left at a unit per frame";
    EXPECT_DOUBLE_EQ(across.body.position().y, a0.y);
    EXPECT_DOUBLE_EQ(upDown.body.position().y, u0.y - 10) << "up first";
    EXPECT_DOUBLE_EQ(upDown.container.scaleX, 1) << "faces the archer on its left";
    // The turn shows in the next frame: ten units left and one back to the right leave the imp at
    // a0.x - 9.
    across.hitWall();
    r.frame();
    EXPECT_DOUBLE_EQ(across.body.position().x, a0.x - 9);
    EXPECT_DOUBLE_EQ(across.container.scaleX, -1) << "faces right";
    // Sent down, the vertical imp meets the floor and comes back up.
    upDown.walkLeft = false;
    // For a vertical imp `walkLeft` means up, so clearing it sends the imp down. y grows downward,
    // so the largest y seen is the lowest point reached.
    double lowest = upDown.body.position().y;
    for (int i = 0; i < 300; ++i) {
        r.frame();
        lowest = std::max(lowest, upDown.body.position().y);
    }
    EXPECT_LT(lowest, PlayRig::kFloorTop) << "it never sinks through the floor";
    // At a unit per frame, 50 units take a lasting climb; a small bounce off the floor would not
    // pass.
    EXPECT_LT(upDown.body.position().y, lowest - 50) << "it turned back up";
}

TEST_F(Imps, AShoveNeverCarriesAnImpOffItsPatrolLine) {
    r.lm->spawnImp(500, -200, true);
    Imp& across = *r.lm->impArray.back();
    r.lm->spawnImp(600, -200, false);
    Imp& upDown = *r.lm->impArray.back();
    const double line = across.body.position().y;
    const double column = upDown.body.position().x;
    // Shoves across their lines, as a body bumping into them leaves them.
    across.body.setVelocity({0, 30});
    upDown.body.setVelocity({30, 0});
    for (int i = 0; i < 30; ++i) {
        r.frame();
        // Checked after every frame, so a drift that is corrected later fails as well.
        EXPECT_NEAR(across.body.position().y, line, 1e-9) << "frame " << i;
        EXPECT_NEAR(upDown.body.position().x, column, 1e-9) << "frame " << i;
    }
    // Along its line it patrols on at a unit per frame, drifting no faster.
    const double x = across.body.position().x;
    // This push points the way the imp already walks. Ten frames must still give ten units, so the
    // push may not add to the patrol step.
    across.body.setVelocity({-30, 0});
    r.frames(10);
    EXPECT_NEAR(across.body.position().x, x - 10, 1e-9);
}

TEST_F(Imps, AYellowImpFiresAheadEvery121FramesAndAHitRestartsTheCount) {
    r.lm->spawnYellowImp(500, -200, true);
    YellowImp& imp = *r.lm->yellowImpArray.back();
    r.frames(120);
    EXPECT_TRUE(r.lm->fireballArray.empty());
    r.frame();
    ASSERT_EQ(r.lm->fireballArray.size(), 1u);
    const Fireball& ball = *r.lm->fireballArray[0];
    EXPECT_DOUBLE_EQ(ball.body.velocity().x, -100) << "ahead of the imp, flying left";
    EXPECT_DOUBLE_EQ(ball.body.velocity().y, 0);
    // A hit freezes it for 13 frames and restarts the count.
    r.frames(50);
    // The second count is 50 frames old here. If the hit let it run on, or only paused it, a
    // fireball would fall within the 119 quiet frames below.
    const double x = imp.body.position().x;
    imp.hit(0);
    EXPECT_TRUE(imp.hurt);
    r.frames(13);
    EXPECT_FALSE(imp.hurt);
    EXPECT_DOUBLE_EQ(imp.body.position().x, x) << "frozen";
    const std::size_t before = r.lm->fireballArray.size();
    // The recovering frame is the first of the new count: 1 + 119 quiet frames + the firing one
    // make 121 again.
    r.frames(119);
    EXPECT_EQ(r.lm->fireballArray.size(), before);
    r.frame();
    EXPECT_EQ(r.lm->fireballArray.size(), before + 1) << "the 120th frame after the recovering one";
}

TEST_F(Imps, AFireballEndsWhenItLeavesTheViewOrGoesDownWhenToldTo) {
    r.lm->spawnFireball(100, 0, -1);
    r.lm->spawnFireball(300, 0, 0);
    ASSERT_EQ(r.lm->fireballArray.size(), 2u);
    const Fireball& down = *r.lm->fireballArray[1];
    EXPECT_DOUBLE_EQ(down.body.velocity().y, 100);
    EXPECT_DOUBLE_EQ(down.body.velocity().x, 0);
    r.frames(70); // the left one has left the view
    ASSERT_EQ(r.lm->fireballArray.size(), 1u);
    // The survivor has moved up to index 0; its downward speed shows that it is the falling one.
    EXPECT_DOUBLE_EQ(r.lm->fireballArray[0]->body.velocity().y, 100);
    r.frames(30); // the falling one bursts on the floor
    EXPECT_TRUE(r.lm->fireballArray.empty());
}

TEST_F(Imps, TheSecondPointOfDamageKillsWithTheDropRoll) {
    struct Case {
        bool yellow;
        double roll;
        int maxBombArrows;
        int bombArrows;
        std::size_t hearts;
        std::size_t bombs;
    };
    // A bomb arrow needs both a fitting roll and room in the stock: at 0.3 a red imp drops one
    // with 0 of 5 carried, but nothing with 5 of 5 or a maximum of 0.
    const Case cases[] = {
        {false, 0.05, 0, 0, 1, 0}, {false, 0.3, 5, 0, 0, 1}, {false, 0.3, 0, 0, 0, 0},
        {false, 0.3, 5, 5, 0, 0},  {true, 0.15, 0, 0, 1, 0}, {true, 0.7, 5, 1, 0, 1},
        {true, 0.9, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string label =
            std::string(c.yellow ? "yellow" : "red") + " at roll " + std::to_string(c.roll);
        r.game().saveFile->setMaxBombArrows(c.maxBombArrows);
        r.game().saveFile->setBombArrows(c.bombArrows);
        // Set before the hits, because the lethal hit takes the roll itself and its drop is on the
        // list before another frame runs.
        r.game().random.forceRolls(c.roll);
        FlyingImp* imp = nullptr;
        if (c.yellow)
            r.lm->spawnYellowImp(500, -200, true), imp = r.lm->yellowImpArray.back();
        else
            r.lm->spawnImp(500, -200, true), imp = r.lm->impArray.back();
        imp->hit(0);
        EXPECT_FALSE(imp->dead) << label;
        EXPECT_TRUE(r.lm->heartArray.empty() && r.lm->bombArrowArray.empty())
            << label << ": no drop yet";
        // No frame passes between the two hits, so the second one counts although the imp has had
        // no time to recover from the first.
        imp->hit(0);
        EXPECT_TRUE(imp->dead) << label;
        EXPECT_EQ(r.lm->heartArray.size(), c.hearts) << label;
        EXPECT_EQ(r.lm->bombArrowArray.size(), c.bombs) << label;
        r.frame();
        EXPECT_TRUE(r.lm->impArray.empty() && r.lm->yellowImpArray.empty())
            << label << ": returned";
        // Drops left over would fail the next case's "no drop yet" check. The loop ends because
        // destroying a drop also takes it off its list.
        while (!r.lm->heartArray.empty())
            r.lm->destroyHeart(r.lm->heartArray.back());
        while (!r.lm->bombArrowArray.empty())
            r.lm->destroyBombArrow(r.lm->bombArrowArray.back());
    }
}

} // namespace
} // namespace skarnel
