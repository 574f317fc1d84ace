#include <gtest/gtest.h>

#include "platform/physics/Shape.hpp"

#include "managers/CollisionManager.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "PlayRig.hpp"
#include "objects/PlayerBombShot.hpp"
#include "objects/PlayerShot.hpp"

namespace skarnel {
namespace {

using testing::PlayRig;

/// Jumps once (and taps again at the top when `airTap`), returning how far the body rose.
double jumpHeight(PlayRig& r, bool airTap) {
    Player& p = r.player();
    const double start = p.body.position().y;
    double top = start;
    r.press(KEY_X);
    r.release(KEY_X);
    bool tapped = false;
    for (int i = 0; i < 150; ++i) {
        r.frame();
        top = std::min(top, p.body.position().y);
        if (airTap && !tapped && p.falling()) {
            r.press(KEY_X);
            r.release(KEY_X);
            tapped = true;
        }
    }
    EXPECT_NEAR(p.body.position().y, start, 0.5); // landed again
    EXPECT_TRUE(p.onGround);
    return start - top;
}

TEST(PlayerJumps, HeightFollowsTheJumpLevel) {
    struct Case {
        int jumpLevel;
        bool airTap;
        double rise;   // units
        double within; // units
    };
    // 175²/(2·500) = 30.6 and 265²/(2·500) = 70.2; an air jump at the top adds another 70.
    const Case cases[] = {{0, false, 30.6, 2},
                          {1, false, 70.2, 3},
                          {0, true, 30.6, 2},
                          {1, true, 70.2, 3},
                          {2, true, 140.4, 5}};
    for (const Case& c : cases) {
        PlayRig r;
        ASSERT_TRUE(r.loaded);
        r.game().saveFile->setJumpLevel(c.jumpLevel);
        r.enter();
        ASSERT_TRUE(r.player().onGround);
        EXPECT_NEAR(jumpHeight(r, c.airTap), c.rise, c.within)
            << "jumpLevel " << c.jumpLevel << " air " << c.airTap;
        // A tap that does nothing is spent all the same.
        EXPECT_FALSE(r.game().controlManager->b1Tap());
    }
}

TEST(PlayerJumps, WalkingOffALedgeStandsUntilFiftyUnitsPerSecond) {
    PlayRig r;
    ASSERT_TRUE(r.loaded);
    r.enter();
    Player& p = r.player();
    p.body.setPosition(
        {p.body.position().x, 60}); // in the air, at rest: the ground test still says standing
    p.onGround = true;
    int standing = 0;
    while (p.onGround && standing < 30) {
        r.frame();
        if (p.onGround) ++standing;
    }
    EXPECT_GE(standing, 5);
    EXPECT_LE(standing, 7);
    EXPECT_EQ(p.animationState(), Player::FALL);
    r.frames(10);
    EXPECT_LE(p.body.velocity().y, Player::kFallSpeed + 1e-9); // the fall cap
}

TEST(PlayerShooting, AimRisesEveryTwentyFramesAndTheArrowLeavesAtFourTwentyAlongIt) {
    struct Case {
        int holdFrames;
        int state; // while held
        int aimLevel;
    };
    const Case cases[] = {{1, Player::PULL1, 1},
                          {20, Player::PULL2, 2},
                          {40, Player::PULL3, 3},
                          {200, Player::PULL3, 3}};
    for (const Case& c : cases) {
        PlayRig r;
        ASSERT_TRUE(r.loaded);
        r.enter();
        Player& p = r.player();
        r.press(KEY_Z);
        r.frame();
        EXPECT_FALSE(r.game().controlManager->b2Tap()); // the tap was consumed by the draw
        ASSERT_NE(p.arrow, nullptr);
        PlayerShot* shot = p.arrow;
        EXPECT_EQ(r.lm->playerShotArray.back(), shot);
        r.frames(c.holdFrames);
        EXPECT_EQ(p.animationState(), c.state) << c.holdFrames;
        EXPECT_EQ(shot->position, c.aimLevel);
        EXPECT_TRUE(shot->onBow);
        r.release(KEY_Z);
        r.frame();
        EXPECT_EQ(p.animationState(), c.state + 1); // the release pose of that level
        EXPECT_EQ(p.arrow, nullptr);
        EXPECT_FALSE(shot->onBow);
        const PhysicsVec v = shot->body.velocity();
        EXPECT_NEAR(std::hypot(v.x, v.y), PlayerShot::kSpeed, 1.5); // one step of its gravity
        const double aim = PlayerShot::aimRotation(c.aimLevel, 1);
        EXPECT_NEAR(std::atan2(v.y, v.x), aim, PlayerShot::kScatter + 0.01);
        r.frames(Player::RELEASE_COOLDOWN);
        EXPECT_EQ(p.animationState(), Player::STAND);
    }
}

TEST(PlayerShooting, DrawsStartThirtyTwoFramesApartAndAnEmptyBombTapIsSpent) {
    PlayRig r;
    ASSERT_TRUE(r.loaded);
    r.enter();
    Player& p = r.player();
    ControlManager& c = *r.game().controlManager;
    r.press(KEY_Z);
    r.release(KEY_Z);
    r.frame();
    r.frame(); // released: level 1 leaves at once
    EXPECT_EQ(p.animationState(), Player::RELEASE1);
    r.frames(Player::RELEASE_COOLDOWN); // frame 17: standing, but within 32 frames of the draw
    r.press(KEY_Z);
    r.release(KEY_Z);
    r.frame();
    EXPECT_EQ(p.animationState(), Player::STAND);
    EXPECT_TRUE(c.b2Tap()); // left alone until it expires
    r.frames(20);
    EXPECT_EQ(p.arrow, nullptr);

    // No bomb arrows: the bomb tap starts nothing and is gone.
    r.frames(20);
    r.press(KEY_C);
    r.release(KEY_C);
    r.frame();
    EXPECT_FALSE(c.b3Tap());
    EXPECT_EQ(p.animationState(), Player::STAND);
}

TEST(PlayerShooting, AnArrowSticksInAWallAndFadesAndABombArrowBurstsOnce) {
    for (const bool bomb : {false, true}) {
        PlayRig r;
        ASSERT_TRUE(r.loaded);
        r.addSolid(330, 0, 40, 150); // a wall 100 units right of the archer
        r.game().saveFile->setMaxBombArrows(5);
        r.game().saveFile->setBombArrows(1);
        r.enter();
        const int key = bomb ? KEY_C : KEY_Z;
        r.press(key);
        r.frame();
        PlayerShot* shot = r.player().arrow;
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->bombArrow, bomb);
        r.release(key);
        for (int i = 0; i < 40 && !shot->inGround && !shot->dead; ++i)
            r.frame();
        if (!bomb) {
            ASSERT_TRUE(shot->inGround);
            EXPECT_EQ(shot->container.parent(), &r.play->projectileContainer);
            EXPECT_TRUE(isStill(shot->body.velocity().x));
            r.frames(PlayerShot::kStuckFrames + 58);
            EXPECT_EQ(r.lm->playerShotArray.size(), 1u); // still fading
            EXPECT_LT(shot->image.alpha, 0.1);
            r.frames(4);
            EXPECT_TRUE(r.lm->playerShotArray.empty());
            EXPECT_EQ(r.lm->pool<PlayerShot>().available(), 30u);
        } else {
            r.frame(); // the arrow is returned; its blast joined the space after the step
            EXPECT_TRUE(r.lm->playerShotArray.empty());
            ASSERT_EQ(r.lm->playerBombShotArray.size(), 1u);
            PlayerBombShot* blast = r.lm->playerBombShotArray.front();
            EXPECT_EQ(blast->body.space(), &r.play->space);
            EXPECT_EQ(r.game().saveFile->bombArrows(), 0);
            EXPECT_EQ(r.play->bombArrowImage.texture(),
                      r.game().assets->texture("virtualButtonBombRed"));
            r.frames(PlayerBombShot::kLastFrame + 1);
            EXPECT_TRUE(r.lm->playerBombShotArray.empty());
            EXPECT_EQ(r.lm->pool<PlayerBombShot>().available(), 30u);
        }
    }
}

TEST(PlayerShooting, AnArrowEndsHarmlesslyInABodyThatDestroysArrows) {
    PlayRig r;
    ASSERT_TRUE(r.loaded);
    // A box like the dragon's body: solid, in the world's group, tagged to end arrows.
    Body guard{BodyType::Kinematic};
    Shape box{Shape::Box{40, 60}};
    box.setFilter({groups::WORLD, groups::PLAYER | groups::WORLD});
    box.addType(r.game().collisionManager->playerShotDestroyCb);
    guard.attach(box);
    guard.setPosition({330, 120});
    r.play->space.add(guard);
    r.enter();
    r.press(KEY_Z);
    r.frame();
    PlayerShot* shot = r.player().arrow;
    ASSERT_NE(shot, nullptr);
    r.release(KEY_Z);
    bool ended = false;
    double lastX = 0;
    for (int i = 0; i < 40 && !ended; ++i) {
        lastX = shot->body.position().x;
        r.frame();
        ended = r.lm->playerShotArray.empty();
    }
    EXPECT_TRUE(ended);
    EXPECT_LT(lastX, 350) << "it ended at the box, not somewhere beyond";
    EXPECT_FALSE(shot->inGround) << "it ends, it does not stick";
    EXPECT_TRUE(r.lm->playerBombShotArray.empty());
    r.play->space.remove(guard);
}

TEST(PlayerDamage, HitsCostHeartsPushAwayAndTheLastOneKills) {
    PlayRig r;
    ASSERT_TRUE(r.loaded);
    r.enter();
    Player& p = r.player();
    EXPECT_EQ(r.game().life, 3);
    p.hit(-1); // the hitter is on the right
    EXPECT_EQ(r.game().life, 2);
    EXPECT_EQ(p.animationState(), Player::HURT);
    EXPECT_EQ(p.legAnimationState(), Player::NO_LEGS);
    const double x0 = p.body.position().x;
    r.frames(Player::PUSH_BACK_COOLDOWN);
    EXPECT_NEAR(p.body.position().x, x0 - 250.0 * 11 / 60, 1.0); // 11 steps of the push
    EXPECT_EQ(r.play->heart(3).texture(), r.game().assets->texture("heartEmpty"));
    EXPECT_EQ(p.animationState(), Player::STAND);
    p.hit(1);
    p.hit(1);
    EXPECT_EQ(r.game().life, 0);
    EXPECT_TRUE(p.dead);
    EXPECT_EQ(p.animationState(), Player::DEATH);
    p.hit(1);     // nothing more
    p.hitHeart(); // a dead player takes no grants
    EXPECT_EQ(r.game().life, 0);
}

} // namespace
} // namespace skarnel
