// The thread spiders in a play screen: when they drop, landing and climbing back, the
// freeze of a hit, and the lethal hit's burst and drop roll.
#include <gtest/gtest.h>

#include <string>

#include "PlayRig.hpp"
#include "objects/BombArrow.hpp"
#include "objects/Heart.hpp"
#include "objects/Level.hpp"
#include "objects/ThreadSpider.hpp"

namespace skarnel {
namespace {

using testing::PlayRig;

constexpr int kHangY = -250; // level y of the hanging point: world 20, well above the archer
// Nothing here places the archer, so this must match the x where the rig's enter() stands him. The
// reach cases at offsets 119 and 121 leave one unit of slack either way.
constexpr int kArcherX = 230;

// Every test gets a fresh rig with the room already entered. A fatal failure in SetUp makes
// googletest skip the test body, so no test runs on a rig that didn't load.
struct ThreadSpiders : ::testing::Test {
    PlayRig r;
    void SetUp() override {
        ASSERT_TRUE(r.loaded);
        r.enter();
    }

    // Relies on the manager appending the new spider, so that the back of the matching array is
    // the one just made. The pointer is good only until that spider is destroyed or returned.
    ThreadSpider* spawn(bool green, int x, int y = kHangY) {
        if (green) return r.lm->spawnGreenSpider(x, y), r.lm->greenSpiderArray.back();
        return r.lm->spawnSpider(x, y), r.lm->spiderArray.back();
    }
};

TEST_F(ThreadSpiders, DropOnlyOnAnArcherBelowAndWithinReach) {
    const double archerY = r.player().body.position().y;
    struct Case {
        bool green;
        int dx;
        int y;
        bool drops;
    };
    // The inverse of kHangY's sum: level -250 is world 20, so level y is world y minus 270. The
    // cast drops any fraction.
    const int level = static_cast<int>(archerY) - 270; // level with the archer's centre
    // The pairs at 119 and 121 (grey) and 49 and 51 (green) bracket each kind's reach. The last
    // two sit at dx 40, well inside the grey reach, so only their height can hold them back.
    const Case cases[] = {
        {false, 119, kHangY, true},     {false, 121, kHangY, false}, {false, -119, kHangY, true},
        {true, 49, kHangY, true},       {true, 51, kHangY, false},   {false, 40, level, false},
        {false, 40, level + 30, false}, // below the archer's centre
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.green ? "green" : "grey") + " at dx " +
                                  std::to_string(c.dx) + ", y " + std::to_string(c.y);
        ThreadSpider* s = spawn(c.green, kArcherX + c.dx, c.y);
        const double start = s->body.position().y;
        r.frames(3);
        EXPECT_EQ(!s->waiting, c.drops) << label;
        EXPECT_EQ(s->body.position().y > start, c.drops) << label;
        // Each case must start with no spider left from the one before. The downcast is unchecked,
        // so it has to follow the same flag that spawn used.
        if (c.green)
            r.lm->destroyGreenSpider(static_cast<GreenSpider*>(s));
        else
            r.lm->destroySpider(static_cast<Spider*>(s));
    }
}

TEST_F(ThreadSpiders, LandOnTheFloorClimbBackAndHangAgain) {
    ThreadSpider* s = spawn(false, kArcherX + 100);
    const double home = s->body.position().y;
    EXPECT_DOUBLE_EQ(s->startY(), home);
    EXPECT_DOUBLE_EQ(s->threadLength(), 12) << "as placed";
    r.frame();
    EXPECT_DOUBLE_EQ(s->threadLength(), 17) << "hanging reach, set before the drop starts";
    // The count runs on through both waits: up to 400 frames for the drop, then up to 800 in all.
    // A spider that gets stuck fails the test instead of looping forever.
    int frames = 0;
    while (!s->hitFloor && frames < 400)
        r.frame(), ++frames;
    ASSERT_TRUE(s->hitFloor) << "it lands on the floor";
    const double low = s->body.position().y;
    EXPECT_NEAR(low, PlayRig::kFloorTop - 16, 2.0) << "its box rests on the floor";
    // The thread is the distance dropped plus the hanging reach: 100 units down would make it 117.
    EXPECT_NEAR(s->threadLength(), low - home + 17, 1.0);
    while (!s->waiting && frames < 800)
        r.frame(), ++frames;
    ASSERT_TRUE(s->waiting) << "back at its hanging point";
    EXPECT_DOUBLE_EQ(s->body.position().y, home);
    EXPECT_EQ(s->state(), Enemy::STAND);
    // The archer is still below and near: it drops again.
    r.frames(2);
    EXPECT_FALSE(s->waiting);
}

TEST_F(ThreadSpiders, OneLandingOnTheArcherClimbsBackAboveHim) {
    ThreadSpider* s = spawn(false, kArcherX);
    const double archerY = r.player().body.position().y;
    int frames = 0;
    while (!s->hitFloor && frames < 400)
        r.frame(), ++frames;
    ASSERT_TRUE(s->hitFloor);
    // Smaller y is higher. On the floor its centre would be 16 units above the floor top, about 2
    // below the archer's centre at 18, so a y above his rules the floor out.
    EXPECT_LT(s->body.position().y, archerY) << "it came to rest on the archer, not the floor";
}

TEST_F(ThreadSpiders, AHitFreezesThenDropsFromHangingOrClimbsFromADrop) {
    // Far from the archer, so only the hit sets it going.
    ThreadSpider* hanging = spawn(false, kArcherX + 400);
    hanging->hit(kArcherX);
    const double y0 = hanging->body.position().y;
    r.frames(19);
    EXPECT_EQ(hanging->state(), Enemy::HURT);
    r.frame(); // the freeze's 20th frame ends it
    EXPECT_EQ(hanging->state(), Enemy::WALK);
    EXPECT_DOUBLE_EQ(hanging->body.position().y, y0) << "frozen until now";
    // hitFloor doubles as the direction: false means down, true means climbing, even when the
    // floor was never touched.
    EXPECT_FALSE(hanging->hitFloor) << "it drops";
    r.frames(5);
    EXPECT_GT(hanging->body.position().y, y0);

    // An offset of 30 is inside the green reach, so this one starts dropping by itself before the
    // hit.
    ThreadSpider* dropping = spawn(true, kArcherX + 30);
    r.frames(30);
    ASSERT_FALSE(dropping->waiting);
    dropping->hit(kArcherX);
    r.frames(20);
    EXPECT_TRUE(dropping->hitFloor) << "it climbs back without reaching the floor";
    const double y1 = dropping->body.position().y;
    r.frame();
    EXPECT_DOUBLE_EQ(dropping->body.position().y, y1 - 1.5);
}

TEST_F(ThreadSpiders, ALethalHitRollsItsDropAndTheSpiderIsReturned) {
    struct Case {
        bool green;
        double roll;
        int maxBombArrows;
        int bombArrows;
        std::size_t hearts;
        std::size_t bombs;
        int deathFrames;
    };
    const Case cases[] = {
        {false, 0.1, 0, 0, 1, 0, 11}, {false, 0.3, 5, 2, 0, 1, 11}, {false, 0.3, 5, 5, 0, 0, 11},
        {false, 0.5, 5, 0, 0, 0, 11}, {true, 0.15, 0, 0, 1, 0, 20}, {true, 0.5, 5, 0, 0, 1, 20},
        {true, 0.5, 0, 0, 0, 0, 20},
    };
    for (const Case& c : cases) {
        const std::string label =
            std::string(c.green ? "green" : "grey") + " at roll " + std::to_string(c.roll);
        r.game().saveFile->setMaxBombArrows(c.maxBombArrows);
        r.game().saveFile->setBombArrows(c.bombArrows);
        r.game().random.forceRolls(c.roll);
        ThreadSpider* s = spawn(c.green, kArcherX + 400);
        // The source is 100 units to the spider's right, so the expected direction of -1 points
        // away from the blast.
        s->hit(kArcherX + 500, true); // a blast from the right
        EXPECT_EQ(s->state(), Enemy::DEATH) << label;
        EXPECT_EQ(s->hitDirection(), -1) << label;
        EXPECT_EQ(r.lm->heartArray.size(), c.hearts) << label;
        EXPECT_EQ(r.lm->bombArrowArray.size(), c.bombs) << label;
        r.frames(c.deathFrames - 1);
        EXPECT_FALSE(s->dead) << label;
        EXPECT_EQ(r.lm->level->enemies.size(), 1u) << label;
        r.frame();
        // The spider leaves its array in this frame, so the check reads the arrays and no longer
        // touches s.
        EXPECT_TRUE(r.lm->spiderArray.empty() && r.lm->greenSpiderArray.empty())
            << label << ": returned";
        // The cases share one room, so leftover drops would add to the next case's counts.
        while (!r.lm->heartArray.empty())
            r.lm->destroyHeart(r.lm->heartArray.back());
        while (!r.lm->bombArrowArray.empty())
            r.lm->destroyBombArrow(r.lm->bombArrowArray.back());
    }
}

} // namespace
} // namespace skarnel
