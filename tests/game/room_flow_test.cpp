#include <gtest/gtest.h>

#include "PlayRig.hpp"
#include "objects/Door.hpp"
#include "platform/Trace.hpp"

namespace skarnel {
namespace {

using testing::PlayRig;

constexpr int kPassageFrames =
    4 * 30 + 5; ///< the four half-second stages of a door passage, and a little

/// Puts the player's sensor on the door of the current room at x `doorX`.
void touchDoor(PlayRig& r, int doorX) {
    Player& p = r.player();
    const double x = doorX == Door::kLeftWallX ? doorX + 10 : doorX - 10;
    p.body.setPosition({x, p.body.position().y});
    r.frame();
}

TEST(RoomFlow, ANewGameFadesInAtTheSpotFacingRightWithoutAWalk) {
    PlayRig r;
    ASSERT_TRUE(r.loaded);
    Player& p = r.player();
    EXPECT_EQ(p.container.alpha, 0);
    EXPECT_TRUE(p.noControls);
    EXPECT_EQ(r.lm->doorArray.size(), 2u);
    r.lm->enterPlayer();
    EXPECT_FALSE(p.noControls);
    EXPECT_EQ(p.facing(), 1);
    EXPECT_EQ(p.animationState(), Player::STAND);
    r.frames(30);
    EXPECT_NEAR(p.container.alpha, 1, 1e-9);
    EXPECT_NEAR(p.body.position().x, 230, 1e-9);
}

TEST(RoomFlow, ADoorTakesThePlayerToTheLinkedDoorsEntryAndWalksHimOut) {
    struct Case {
        int doorX;     // the touched door of room 0
        int entryX;    // level x where the player appears in room 1
        double walkTo; // x where the walk-out ends
        int facing;
    };
    // Into room 1's left-wall door: x 30 - 34 = -4, walking 54 right to 50. Into its right-wall
    // door at 610: x 610 + 34 = 644, walking 54 left to 590.
    const Case cases[] = {{610, -4, 50, 1}, {30, 644, 590, -1}};
    for (const Case& c : cases) {
        PlayRig r;
        ASSERT_TRUE(r.loaded);
        r.enter();
        Player& p = r.player();
        touchDoor(r, c.doorX);
        EXPECT_TRUE(p.noControls);
        EXPECT_TRUE(r.lm->changing());
        r.frames(30);
        EXPECT_NEAR(p.container.alpha, 0, 1e-9);        // walked into the door
        EXPECT_EQ(r.game().saveFile->levelNumber(), 0); // nothing written before the midpoint
        r.frames(31);
        // The rebuild: the save record holds the new room and its entry point, flushed.
        EXPECT_EQ(r.game().saveFile->levelNumber(), 1);
        EXPECT_EQ(r.game().saveFile->lastDoorX(), c.entryX);
        EXPECT_EQ(r.game().saveFile->lastDoorY(), -150 + 12);
        EXPECT_TRUE(r.game().saveFile->roomExplored(1));
        ASSERT_EQ(r.lm->doorArray.size(), 2u);
        EXPECT_EQ(r.lm->doorArray[0]->level, 1);
        EXPECT_EQ(r.lm->pool<Door>().available(), 8u);
        EXPECT_NEAR(p.body.position().x, c.entryX, 1e-9);
        EXPECT_NEAR(p.body.position().y, r.game().deviceHeight - 138, 1.0);
        r.frames(kPassageFrames - 61);
        EXPECT_NEAR(p.body.position().x, c.walkTo, 1e-6);
        EXPECT_EQ(p.facing(), c.facing);
        EXPECT_FALSE(p.noControls);
        EXPECT_FALSE(r.lm->changing());
        EXPECT_EQ(r.lm->black->parent(), nullptr);
        EXPECT_NEAR(p.container.alpha, 1, 1e-9);
    }
}

TEST(RoomFlow, DeathReentersTheLastDoorWithThreeHearts) {
    PlayRig r;
    ASSERT_TRUE(r.loaded);
    r.game().saveFile->setPlayerLife(5);
    r.enter();
    touchDoor(r, 610);
    r.frames(kPassageFrames);
    Player& p = r.player();
    ASSERT_EQ(r.game().saveFile->levelNumber(), 1);
    p.body.setPosition({300, p.body.position().y});
    r.frames(5);
    p.hit(1);
    p.hit(1);
    p.hit(1);
    ASSERT_TRUE(p.dead);
    r.frames(Player::DEAD_COOLDOWN - 1);
    EXPECT_FALSE(r.lm->changing());
    r.frame(); // the 20th update asks for the re-entry
    EXPECT_TRUE(r.lm->changing());
    r.frames(kPassageFrames);
    EXPECT_FALSE(p.dead);
    EXPECT_EQ(r.game().life, 3);
    EXPECT_NEAR(p.body.position().x, 50, 1e-6);
    EXPECT_FALSE(p.noControls);
    // Three full hearts out of five shown.
    EXPECT_EQ(r.play->heart(3).texture(), r.game().assets->texture("heartFull"));
    EXPECT_EQ(r.play->heart(4).texture(), r.game().assets->texture("heartEmpty"));
    EXPECT_TRUE(r.play->heart(5).visible);
    EXPECT_FALSE(r.play->heart(6).visible);
}

TEST(RoomFlow, ChangesRunOneAtATime) {
    // A death during the walk into a door joins that change: one passage, hearts refilled.
    {
        PlayRig r;
        ASSERT_TRUE(r.loaded);
        r.enter();
        Player& p = r.player();
        touchDoor(r, 610);
        p.hit(1);
        p.hit(1);
        p.hit(1);
        ASSERT_TRUE(p.dead);
        r.frames(kPassageFrames);
        EXPECT_EQ(r.game().saveFile->levelNumber(), 1);
        EXPECT_EQ(r.game().saveFile->lastDoorX(), -4);
        EXPECT_EQ(r.game().life, 3);
        EXPECT_FALSE(p.dead);
        EXPECT_NEAR(p.body.position().x, 50, 1e-6);
        r.frames(60);
        EXPECT_FALSE(r.lm->changing()); // no second change followed
        EXPECT_EQ(r.game().saveFile->levelNumber(), 1);
    }
    // A dead player enters no door; a door without a link is ignored and keeps control.
    {
        PlayRig r;
        ASSERT_TRUE(r.loaded);
        r.enter();
        Player& p = r.player();
        r.game().doorArray.clear();
        TraceCapture traces;
        touchDoor(r, 610);
        EXPECT_FALSE(p.noControls);
        EXPECT_FALSE(r.lm->changing());
        EXPECT_EQ(traces.count("no link"), 1);
        p.body.setPosition({300, p.body.position().y});
        r.frames(3);
        p.hit(1);
        p.hit(1);
        p.hit(1);
        r.lm->hitDoor(0, 610, -150);
        EXPECT_FALSE(r.lm->changing());
    }
    // The ending: no damage, no doors, no room changes.
    {
        PlayRig r;
        ASSERT_TRUE(r.loaded);
        r.enter();
        r.lm->beginEnding();
        r.player().hit(1);
        EXPECT_EQ(r.game().life, 3);
        touchDoor(r, 610);
        r.lm->changeLevel(1, -4, -138, true);
        EXPECT_FALSE(r.lm->changing());
        EXPECT_EQ(r.lm->black->parent(), nullptr);
    }
}

} // namespace
} // namespace skarnel
