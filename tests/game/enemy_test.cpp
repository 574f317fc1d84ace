// The enemies in a play screen: damage, the push-back, turning at walls and at each other,
// hidden risers, and the enemy shots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayRig.hpp"
#include "objects/Axe.hpp"
#include "objects/Enemies.hpp"
#include "objects/PlayerShot.hpp"
#include "objects/SwordShot.hpp"

namespace skarnel {
namespace {

using testing::PlayRig;

// Level y of a body centre whose box of this height stands on the rig's floor.
constexpr int standingY(double boxHeight) {
    return static_cast<int>(PlayRig::kFloorTop - boxHeight / 2) - 270;
}

/// Counts how often an enemy's walking direction changes.
struct TurnCounter {
    const Enemy* enemy;
    bool last;
    int turns = 0;
    explicit TurnCounter(const Enemy& e) : enemy(&e), last(e.walkLeft) {}
    void look() {
        if (enemy->walkLeft != last) ++turns;
        last = enemy->walkLeft;
    }
};

struct Enemies : ::testing::Test {
    PlayRig r;
    void SetUp() override {
        ASSERT_TRUE(r.loaded);
        r.enter(); // the archer stands at x 230
    }
    /// Runs frames, looking at the counters after each.
    void run(int frames, std::initializer_list<TurnCounter*> counters) {
        for (int i = 0; i < frames; ++i) {
            r.frame();
            for (TurnCounter* c : counters)
                c->look();
        }
    }
};

TEST_F(Enemies, ArrowsKillAWalkerInLifeOverShotLevelPlusOneHits) {
    struct Case {
        const char* kind;
        int shotLevel;
        int hits;
    };
    for (const Case& c : {Case{"armorGoblin", 0, 4}, Case{"armorGoblin", 1, 2}, Case{"slime", 0, 2},
                          Case{"slime", 1, 1}, Case{"bigGoblin", 0, 10}, Case{"bigGoblin", 1, 5}}) {
        const std::string kind = c.kind;
        r.game().saveFile->setShotLevel(c.shotLevel);
        Enemy* e = nullptr;
        if (kind == "armorGoblin") {
            r.lm->spawnArmorGoblin(460, standingY(32));
            e = r.lm->armorGoblinArray.back();
        } else if (kind == "slime") {
            r.lm->spawnSlime(460, standingY(16));
            e = r.lm->slimeArray.back();
        } else {
            r.lm->spawnBigGoblin(460, standingY(42));
            e = r.lm->bigGoblinArray.back();
        }
        const auto live = [&] {
            return !r.lm->armorGoblinArray.empty() || !r.lm->slimeArray.empty() ||
                   !r.lm->bigGoblinArray.empty();
        };
        int hits = 0;
        for (int shot = 0; shot < 20 && live(); ++shot) {
            const int before = e->life();
            // Each hit pushes it right, away from the archer: back into the view it goes.
            e->body.setPosition({380, e->body.position().y});
            const PhysicsVec at = e->body.position();
            PlayerShot* arrow = r.lm->spawnPlayerShot(static_cast<int>(at.x) - 30,
                                                      static_cast<int>(at.y), 1, false);
            ASSERT_NE(arrow, nullptr);
            arrow->launch();
            r.frames(5); // the arrow meets the box in the step after it reaches it
            if (live() && e->life() < before) ++hits;
            EXPECT_TRUE(r.lm->playerShotArray.empty()) << kind << ": the arrow ends in the enemy";
            // The push, then the recovery (or the death push and the return).
            for (int i = 0; i < 40 && live() && e->hitDirection() != 0; ++i)
                r.frame();
        }
        EXPECT_FALSE(live()) << kind;
        EXPECT_EQ(hits, c.hits) << kind << " at shot level " << c.shotLevel;
    }
}

TEST_F(Enemies, AHitPushesAWalkerAwayFor17FramesThenItWalksOn) {
    r.lm->spawnSlime(400, standingY(16));
    Slime& s = *r.lm->slimeArray.back();
    r.frames(2);
    const double x0 = s.body.position().x;
    s.hit(230); // from the archer's side: pushed right
    EXPECT_EQ(s.hitDirection(), 1);
    EXPECT_EQ(s.life(), 1);
    for (int k = 1; k <= 17; ++k) {
        r.frame();
        EXPECT_EQ(s.hitCount(), k);
        EXPECT_DOUBLE_EQ(s.body.velocity().x, 130);
    }
    r.frame(); // the 18th update recovers it
    EXPECT_EQ(s.hitDirection(), 0);
    EXPECT_EQ(s.hitCount(), 0);
    // 17 pushes at 130 units/s; the velocity stays on the body through the step of the
    // recovering frame, then it walks left again at 0.5 units per frame.
    EXPECT_NEAR(s.body.position().x - x0, 18 * 130.0 / 60, 0.01);
    EXPECT_TRUE(s.walkLeft);
    const double x1 = s.body.position().x;
    r.frames(10);
    EXPECT_NEAR(s.body.position().x, x1 - 5, 0.01);
}

TEST_F(Enemies, TwoWalkersMeetingHeadOnBothTurn) {
    r.lm->spawnSlime(400, standingY(16));
    r.lm->spawnSlime(440, standingY(16));
    Slime& a = *r.lm->slimeArray[0];
    Slime& b = *r.lm->slimeArray[1];
    a.walkLeft = false; // walks right, toward b
    TurnCounter ta(a), tb(b);
    run(60, {&ta, &tb});
    EXPECT_EQ(ta.turns, 1);
    EXPECT_EQ(tb.turns, 1);
    EXPECT_TRUE(a.walkLeft);
    EXPECT_FALSE(b.walkLeft);
    EXPECT_GT(b.body.position().x - a.body.position().x, 24 + 10) << "they walk apart";
}

TEST_F(Enemies, AWalkerRunningIntoTheBackOfAnotherTurnsAndTheFrontOneWalksOn) {
    // A big goblin (1.6 units per frame) catches up with a slime (0.5), both walking right.
    r.lm->spawnBigGoblin(380, standingY(42));
    r.lm->spawnSlime(430, standingY(16));
    BigGoblin& rear = *r.lm->bigGoblinArray.back();
    Slime& front = *r.lm->slimeArray.back();
    rear.walkLeft = false;
    front.walkLeft = false;
    TurnCounter tr(rear), tf(front);
    const double frontX = front.body.position().x;
    run(60, {&tr, &tf});
    EXPECT_EQ(tr.turns, 1);
    EXPECT_EQ(tf.turns, 0);
    EXPECT_TRUE(rear.walkLeft);
    EXPECT_NEAR(front.body.position().x, frontX + 60 * 0.5, 0.5);
}

TEST_F(Enemies, AWalkerAndAHiddenRiserPassThroughEachOtherAndNeitherTurns) {
    // The archer at x 230 is more than 220 units away: the skeleton stays hidden.
    r.lm->spawnSkeleton(500, standingY(32));
    r.lm->spawnSlime(520, standingY(16));
    Skeleton& hidden = *r.lm->skeletonArray.back();
    Slime& slime = *r.lm->slimeArray.back();
    TurnCounter th(hidden), ts(slime);
    run(100, {&th, &ts});
    EXPECT_TRUE(hidden.waiting);
    EXPECT_FALSE(hidden.canHit);
    EXPECT_EQ(th.turns, 0);
    EXPECT_EQ(ts.turns, 0);
    EXPECT_NEAR(slime.body.position().x, 520 - 100 * 0.5, 0.5) << "walked on through it";
    EXPECT_NEAR(hidden.body.position().x, 500, 0.01);
}

TEST_F(Enemies, AWalkerOnTheFloorDoesNotTurnAndAWallOfTilesTurnsItOnce) {
    // A wall of three stacked tiles, as a room builds it, left of a big goblin whose box
    // (42 units) touches all three.
    for (int row = 0; row < 3; ++row)
        r.addSolid(320, PlayRig::kFloorTop - 20 * (row + 1), 20, 20);
    r.lm->spawnBigGoblin(420, standingY(42));
    BigGoblin& g = *r.lm->bigGoblinArray.back();
    TurnCounter t(g);
    run(40, {&t}); // 64 units to the left: no wall yet, only the floor
    EXPECT_EQ(t.turns, 0);
    EXPECT_TRUE(g.walkLeft);
    run(40, {&t});
    EXPECT_EQ(t.turns, 1);
    EXPECT_FALSE(g.walkLeft);
    EXPECT_GT(g.body.position().x, 340 + 9);
}

TEST_F(Enemies, AnEnemyShotHittingThePlayerPushesHimAwayAndEnds) {
    Player& p = r.player();
    const double life = r.game().life;
    const PhysicsVec at = p.body.position();
    r.lm->spawnSwordShot(static_cast<int>(at.x) + 40, static_cast<int>(at.y), 1); // flies left
    ASSERT_EQ(r.lm->swordShotArray.size(), 1u);
    EXPECT_DOUBLE_EQ(r.lm->swordShotArray[0]->body.velocity().x, -100);
    r.frames(30);
    EXPECT_TRUE(r.lm->swordShotArray.empty());
    EXPECT_EQ(r.game().life, life - 1);
    EXPECT_LT(p.body.position().x, at.x - 1) << "pushed the way the shot flew";
}

TEST_F(Enemies, AShotHittingTheFloorEnds) {
    // A dagger placed inside the floor ends in the first step and is gone the next frame;
    // an axe thrown up comes down onto the floor.
    r.lm->spawnSwordShot(600, static_cast<int>(PlayRig::kFloorTop) + 10, 1);
    r.lm->spawnAxe(700, 120, -1);
    Axe& axe = *r.lm->axeArray.back();
    EXPECT_DOUBLE_EQ(axe.body.velocity().x, 120);
    EXPECT_DOUBLE_EQ(axe.body.velocity().y, -240);
    r.frames(2);
    EXPECT_TRUE(r.lm->swordShotArray.empty());
    EXPECT_EQ(r.lm->axeArray.size(), 1u);
    EXPECT_LT(axe.body.position().y, 120) << "the axe flies up first";
    r.frames(120);
    EXPECT_TRUE(r.lm->axeArray.empty());
}

TEST_F(Enemies, ARiserWakesWithinTwoHundredTwentyUnitsRisesAndWalksToThePlayer) {
    r.lm->spawnSkeleton(449, standingY(32)); // 219 units from the archer
    r.lm->spawnSkeleton(450, standingY(32)); // 220: stays hidden
    Skeleton& near = *r.lm->skeletonArray[0];
    Skeleton& far = *r.lm->skeletonArray[1];
    r.frame();
    EXPECT_FALSE(near.waiting);
    EXPECT_TRUE(near.canHit);
    EXPECT_EQ(near.state(), Enemy::RISE);
    EXPECT_TRUE(far.waiting);
    r.frames(40); // the rise clip plays once at 12 frames per second
    EXPECT_EQ(near.state(), Enemy::WALK);
    const double x = near.body.position().x;
    r.frames(10);
    EXPECT_NEAR(near.body.position().x, x - 5, 0.01);
}

TEST_F(Enemies, ANinjaThrowsTwoDaggers50And90FramesAfterItsRiseAndAHitEndsTheThrowing) {
    r.lm->spawnNinjaSkeleton(400, standingY(32));
    NinjaSkeleton& ninja = *r.lm->ninjaSkeletonArray.back();
    int risen = -1;
    std::vector<int> throws;
    std::size_t daggers = 0;
    for (int f = 1; f <= 150; ++f) {
        r.frame();
        if (risen < 0 && ninja.state() == Enemy::ARMOR_WALK) risen = f;
        if (r.lm->swordShotArray.size() > daggers) throws.push_back(f);
        daggers = r.lm->swordShotArray.size();
    }
    ASSERT_GT(risen, 0);
    ASSERT_EQ(throws.size(), 2u);
    EXPECT_EQ(throws[0] - risen, 50);
    EXPECT_EQ(throws[1] - throws[0], 40);
    EXPECT_DOUBLE_EQ(r.lm->swordShotArray.back()->body.velocity().x, -100)
        << "thrown toward the archer";
    // The first hit takes the armour: it walks on bare and never throws again.
    ninja.hit(230);
    EXPECT_FALSE(ninja.armored());
    r.frames(300);
    EXPECT_EQ(ninja.state(), Enemy::WALK);
    EXPECT_TRUE(r.lm->swordShotArray.empty());
}

TEST_F(Enemies, AnArmouredGoblinThrowsAnAxeEvery180Frames) {
    r.lm->spawnArmorGoblin(450, standingY(32));
    std::vector<int> throws;
    std::size_t axes = 0;
    for (int f = 1; f <= 400; ++f) {
        r.frame();
        if (r.lm->axeArray.size() > axes) throws.push_back(f);
        axes = r.lm->axeArray.size();
    }
    ASSERT_GE(throws.size(), 2u);
    EXPECT_LE(throws[0], 182 + 10);
    for (std::size_t i = 1; i < throws.size(); ++i)
        EXPECT_EQ(throws[i] - throws[i - 1], 180);
}

TEST_F(Enemies, AnArrowPassesAHiddenRiserAndABombBlastReachesIt) {
    r.lm->spawnSkeleton(460, standingY(32));
    Skeleton& s = *r.lm->skeletonArray.back();
    PlayerShot* arrow = r.lm->spawnPlayerShot(440, static_cast<int>(s.body.position().y), 1, false);
    ASSERT_NE(arrow, nullptr);
    arrow->launch();
    r.frames(3);
    EXPECT_EQ(s.life(), 2);
    EXPECT_FALSE(arrow->dead) << "flies on through it";
    // A blast hurts it where it lies: out of hiding, it dies with the death push.
    r.lm->spawnPlayerBombShot(460, static_cast<int>(s.body.position().y));
    r.frames(2);
    EXPECT_LE(s.life(), 0);
    EXPECT_FALSE(s.waiting);
    EXPECT_EQ(s.state(), Enemy::HURT);
    r.frames(20);
    EXPECT_TRUE(r.lm->skeletonArray.empty());
}

/// The textures an enemy shows now (its container's children).
std::vector<std::string> shown(const Enemy& e) {
    std::vector<std::string> names;
    for (int i = 0; i < e.container.childCount(); ++i) {
        const auto* picture = dynamic_cast<const Image*>(e.container.childAt(i));
        names.push_back(picture && picture->texture() ? picture->texture()->name : "?");
    }
    return names;
}

TEST_F(Enemies, TheArmouredGoblinShowsOnePictureForItsLifeAndLosesItsArmourAtTwo) {
    r.lm->spawnArmorGoblin(400, standingY(32));
    ArmorGoblin& g = *r.lm->armorGoblinArray.back();
    r.frame();
    ASSERT_EQ(shown(g).size(), 1u);
    EXPECT_TRUE(shown(g)[0].starts_with("goblinArmorWalk"));
    g.hit(230); // 4 to 3: the armour holds
    EXPECT_EQ(shown(g), std::vector<std::string>{"goblinArmorHurt"});
    r.frames(5);
    g.hit(230); // 3 to 2 during the push: the armour is gone
    EXPECT_EQ(shown(g), std::vector<std::string>{"goblinDeath"});
    EXPECT_FALSE(g.armourOn());
    r.frames(20);
    ASSERT_EQ(shown(g).size(), 1u);
    EXPECT_TRUE(shown(g)[0].starts_with("goblinWalk")) << shown(g)[0];
}

TEST_F(Enemies, AnArmouredSkeletonLosesItsArmourToTheFirstHitAndWalksOnBare) {
    r.lm->spawnArmorSkeleton(300, standingY(32));
    ArmorSkeleton& s = *r.lm->armorSkeletonArray.back();
    r.frames(45); // rises and walks in its armour
    EXPECT_EQ(s.state(), Enemy::ARMOR_WALK);
    ASSERT_EQ(shown(s).size(), 1u);
    EXPECT_TRUE(shown(s)[0].starts_with("armorWalk"));
    s.hit(230);
    EXPECT_FALSE(s.armored());
    EXPECT_EQ(s.state(), Enemy::HURT);
    EXPECT_EQ(shown(s), std::vector<std::string>{"walkerDeath"});
    r.frames(18);
    EXPECT_EQ(s.state(), Enemy::WALK);
    ASSERT_EQ(shown(s).size(), 1u);
    EXPECT_TRUE(shown(s)[0].starts_with("walkerWalk"));
}

TEST_F(Enemies, ALizardRunsAtTheArcherAheadWithin160UnitsUntilAWallTurnsIt) {
    r.lm->spawnLizard(400, standingY(32)); // 170 units to the right of the archer, walking left
    Lizard& l = *r.lm->lizardArray.back();
    r.frames(21); // the 21st frame finds it exactly 160 units away: still walking
    EXPECT_FALSE(l.running);
    r.frame();
    EXPECT_TRUE(l.running);
    const double x = l.body.position().x;
    r.frames(4);
    EXPECT_NEAR(l.body.position().x, x - 4 * 2.5, 0.01);
    l.hitWall(); // a wall: it turns and walks
    EXPECT_FALSE(l.running);
    EXPECT_FALSE(l.walkLeft);
    r.frames(2);
    EXPECT_DOUBLE_EQ(l.speed(), 0.5);
}

TEST_F(Enemies, ABatFliesLevelReversesEvery121FramesAndDiesOfOneHit) {
    r.lm->spawnBat(400, -200);
    Bat& b = *r.lm->batArray.back();
    const double y = b.body.position().y;
    TurnCounter t(b);
    // The first reversal comes 4 to 122 frames after placing (a random start), the next
    // exactly 121 frames later.
    int frames = 0;
    while (t.turns == 0 && frames < 130) {
        run(1, {&t});
        ++frames;
    }
    EXPECT_EQ(t.turns, 1);
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 122);
    run(120, {&t});
    EXPECT_EQ(t.turns, 1);
    run(1, {&t});
    EXPECT_EQ(t.turns, 2);
    EXPECT_NEAR(b.body.position().y, y, 1e-6) << "gravity does not act on it";
    b.hit(230);
    EXPECT_LE(b.life(), 0);
    r.frames(18);
    EXPECT_TRUE(r.lm->batArray.empty());
}

} // namespace
} // namespace skarnel
