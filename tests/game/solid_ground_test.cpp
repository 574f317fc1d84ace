// The archer against solids: walls and steps stop his walk, only jumps climb, and the
// validator's jump table is what the real archer reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../../tools/world/JumpTable.hpp"
#include "PlayRig.hpp"
#include "PlayTestGame.hpp"
#include "managers/LevelManager.hpp"

namespace skarnel {
namespace {

using testing::PlayRig;

constexpr double kTile = 20;        // units
constexpr double kFeet = 18;        // units from the body's centre to the bottom of his feet
constexpr double kReach = 13;       // units from the body's centre to the front of a foot
constexpr double kFootX = 9;        // units from the body's centre to a foot's centre
constexpr double kMaxOverlap = 0.5; // units a body may rest inside a solid
constexpr double kStandY = PlayRig::kFloorTop - kFeet;

void tapJump(PlayRig& r) {
    r.press(KEY_X);
    r.release(KEY_X);
}

// Each jump level at ledges of 1, 2, 3, 4 and 7 tiles: the archer walks against the ledge's
// face, jumps (the double-jump boots jump again at the top) and holds on towards it. The
// table of the world validator says which ones he reaches.
TEST(JumpTable, TheRealArcherReachesTheLedgesTheValidatorCounts) {
    for (int jumpLevel = 0; jumpLevel <= 2; ++jumpLevel) {
        for (const int tiles : {1, 2, 3, 4, 7}) {
            SCOPED_TRACE("jumpLevel " + std::to_string(jumpLevel) + ", ledge of " +
                         std::to_string(tiles) + " tiles");
            PlayRig r;
            ASSERT_TRUE(r.loaded);
            r.game().saveFile->setJumpLevel(jumpLevel);
            r.enter();
            Player& p = r.player();
            const double face = p.body.position().x + 40;
            const double top = PlayRig::kFloorTop - tiles * kTile;
            r.addSolid(face, top, 200, tiles * kTile);
            r.press(KEY_RIGHT);
            r.frames(30);
            ASSERT_NEAR(p.body.position().x + kReach, face, kMaxOverlap)
                << "against the face first";
            tapJump(r);
            bool airJumped = false;
            bool onLedge = false;
            for (int i = 0; i < 180 && !onLedge; ++i) {
                r.frame();
                if (jumpLevel == 2 && !airJumped && p.falling()) {
                    tapJump(r);
                    airJumped = true;
                }
                onLedge = p.onGround && std::abs(p.body.position().y - (top - kFeet)) < 1 &&
                          p.body.position().x > face;
            }
            EXPECT_EQ(onLedge, world::jumpReachesLedge(jumpLevel, tiles))
                << "at (" << p.body.position().x << ", " << p.body.position().y << ")";
            if (!onLedge) {
                EXPECT_NEAR(p.body.position().y, kStandY, kMaxOverlap) << "back on the floor";
                EXPECT_LE(p.body.position().x + kReach, face + kMaxOverlap)
                    << "in front of the face";
            }
        }
    }
}

// A take-off ledge, a pit `gap` tiles wide and a landing ledge `rise` tiles higher (lower when
// negative) beyond it, both at least a tile above the rig's floor, toward `dir`. The archer
// walks to the take-off edge holding toward the landing and jumps at the last frame his back
// foot is over the ledge; with `airJumpAt` >= 0 he taps the air jump that many frames later.
// True when he comes down on the landing ledge.
bool carriesAcross(PlayRig& r, int riseTiles, int gap, int dir, int airJumpAt) {
    r.solids.resize(1); // the rig's floor stays
    const double takeOffTop = PlayRig::kFloorTop - kTile * (1 + std::max(0, -riseTiles));
    const double landingTop = takeOffTop - kTile * riseTiles;
    // Toward +x the take-off ledge ends at x 200; toward -x it is mirrored around x 320.
    const double edge = 200;
    const double face = edge + kTile * gap;
    auto mirror = [&](double x, double w) { return dir > 0 ? x : 640 - x - w; };
    r.addSolid(mirror(40, edge - 40), takeOffTop, edge - 40, PlayRig::kFloorTop - takeOffTop);
    r.addSolid(mirror(face, 100), landingTop, 100, PlayRig::kFloorTop - landingTop);
    Player& p = r.player();
    const double start = edge - 60;
    p.body.setPosition({dir > 0 ? start : 640 - start, takeOffTop - kFeet});
    p.body.setVelocity({0, 0});
    r.frames(10);
    const int key = dir > 0 ? KEY_RIGHT : KEY_LEFT;
    const double edgeX = dir > 0 ? edge : 640 - edge;
    r.press(key);
    bool jumped = false;
    int flight = 0;
    for (int i = 0; i < 240; ++i) {
        if (!jumped && p.onGround &&
            dir * (p.body.position().x + dir * 2.0 - dir * kFootX - edgeX) > 0) {
            tapJump(r);
            jumped = true;
        } else if (jumped && ++flight == airJumpAt) {
            tapJump(r);
        }
        r.frame();
        if (jumped && flight > 2 && p.onGround) break;
    }
    r.release(key);
    r.frames(10);
    return p.onGround && std::abs(p.body.position().y - (landingTop - kFeet)) < kTile / 4 &&
           dir * (p.body.position().x - edgeX) > 0;
}

// Whether any moment of the air jump (or none, below the double-jump boots) carries him
// across.
bool anyTimingCarries(PlayRig& r, int jumpLevel, int riseTiles, int gap, int dir) {
    if (jumpLevel < 2) return carriesAcross(r, riseTiles, gap, dir, -1);
    for (int tap = 1; tap <= 80; ++tap) {
        if (carriesAcross(r, riseTiles, gap, dir, tap)) return true;
    }
    return false;
}

// Each jump level onto ledges from four tiles below to the highest it climbs, both ways: he
// lands across the widest pit the table gives and falls into one a tile wider.
TEST(JumpTable, TheRealArcherCarriesAcrossThePitsTheValidatorCounts) {
    PlayRig r;
    ASSERT_TRUE(r.loaded);
    for (int jumpLevel = 0; jumpLevel <= 2; ++jumpLevel) {
        r.game().saveFile->setJumpLevel(jumpLevel);
        r.enter();
        for (int rise = world::kJumpCarryLowestRise; world::jumpReachesLedge(jumpLevel, rise);
             ++rise) {
            const int carry = world::jumpCarryTiles(jumpLevel, rise);
            for (const int dir : {1, -1}) {
                SCOPED_TRACE("jumpLevel " + std::to_string(jumpLevel) + ", rise " +
                             std::to_string(rise) + " tiles, way " + std::to_string(dir));
                ASSERT_GE(carry, 1) << "a measured rise";
                EXPECT_TRUE(anyTimingCarries(r, jumpLevel, rise, carry, dir))
                    << "across " << carry << " tiles";
                if (carry < world::kJumpCarryMost) {
                    EXPECT_FALSE(anyTimingCarries(r, jumpLevel, rise, carry + 1, dir))
                        << "across " << carry + 1 << " tiles";
                }
            }
        }
        EXPECT_EQ(world::jumpCarryTiles(jumpLevel, -9),
                  world::jumpCarryTiles(jumpLevel, world::kJumpCarryLowestRise))
            << "a deeper drop counts as the lowest measured";
    }
}

// A one-tile step and a one-tile wall on the rig's floor: five seconds of walking into each
// leave him in front of it, on the floor.
TEST(SolidGround, WalkingIntoAOneTileStepOrWallNeverPassesOrClimbsIt) {
    struct Case {
        const char* what;
        double height; // units
        int key;
        int side; // -1: the solid is left of him
    };
    for (const Case& c : {Case{"step on the right", kTile, KEY_RIGHT, 1},
                          Case{"step on the left", kTile, KEY_LEFT, -1},
                          Case{"wall on the right", 6 * kTile, KEY_RIGHT, 1},
                          Case{"wall on the left", 6 * kTile, KEY_LEFT, -1}}) {
        SCOPED_TRACE(c.what);
        PlayRig r;
        ASSERT_TRUE(r.loaded);
        r.enter();
        Player& p = r.player();
        const double x = p.body.position().x;
        const double face = x + c.side * 60;
        r.addSolid(c.side > 0 ? face : face - kTile, PlayRig::kFloorTop - c.height, kTile,
                   c.height);
        r.press(c.key);
        double highest = kStandY;
        for (int i = 0; i < 300; ++i) {
            r.frame();
            highest = std::min(highest, p.body.position().y);
        }
        EXPECT_NEAR(p.body.position().x + c.side * kReach, face, kMaxOverlap)
            << "touching the face";
        EXPECT_NEAR(p.body.position().y, kStandY, kMaxOverlap) << "on the floor";
        EXPECT_GT(highest, kStandY - 1) << "never lifted";
        EXPECT_TRUE(p.onGround);
    }
}

TEST(SolidGround, AJumpClimbsAOneTileStep) {
    PlayRig r;
    ASSERT_TRUE(r.loaded);
    r.enter();
    Player& p = r.player();
    const double face = p.body.position().x + 60;
    r.addSolid(face, PlayRig::kFloorTop - kTile, 300, kTile);
    r.press(KEY_RIGHT);
    r.frames(40);
    tapJump(r);
    r.frames(60);
    EXPECT_TRUE(p.onGround);
    EXPECT_NEAR(p.body.position().y, kStandY - kTile, kMaxOverlap) << "standing on the step";
    EXPECT_GT(p.body.position().x, face);
}

// A raised floor of separate 20-unit pieces: plain tiles, cracked bricks and switch blocks.
// Walking its length, he moves 2 units every frame and never rises or sinks.
TEST(SolidGround, WalkingAcrossTheSeamsOfManyPiecesNeverStallsOrBumps) {
    for (const char* piece : {"tiles", "cracked bricks", "switch blocks"}) {
        SCOPED_TRACE(piece);
        const std::string kind = piece;
        PlayRig r;
        ASSERT_TRUE(r.loaded);
        r.game().saveFile->setSwitchOn(true);
        r.enter();
        Player& p = r.player();
        // Columns 4 to 27 on row 6, one tile above the rig's floor, and the archer on top.
        constexpr int kFirst = 4;
        constexpr int kLast = 27;
        for (int col = kFirst; col <= kLast; ++col) {
            if (kind == "tiles")
                r.addSolid(col * kTile, PlayRig::kFloorTop - kTile, kTile, kTile);
            else if (kind == "cracked bricks")
                r.lm->spawnBreakableBlock(col, 6);
            else
                r.lm->spawnSwitchBlock(col, 6);
        }
        r.frame(); // switch blocks turn on in the room's update
        const double y = kStandY - kTile;
        p.body.setPosition({kFirst * kTile + 20, y});
        p.body.setVelocity({0, 0});
        r.frames(10);
        ASSERT_NEAR(p.body.position().y, y, kMaxOverlap) << "standing on the pieces";
        r.press(KEY_RIGHT);
        r.frame();
        double lastX = p.body.position().x;
        double low = p.body.position().y;
        double high = p.body.position().y;
        while (p.body.position().x < (kLast - 1) * kTile) {
            r.frame();
            const double x = p.body.position().x;
            ASSERT_NEAR(x - lastX, 2.0, 1e-6) << "at x " << lastX;
            lastX = x;
            low = std::max(low, p.body.position().y);
            high = std::min(high, p.body.position().y);
        }
        EXPECT_LT(low - high, 0.1) << "no bump at any seam";
        EXPECT_TRUE(p.onGround);
    }
}

// Room 1 of the world: the floor steps at x 240 and 180 and the quiver chamber's walls.
struct RoomOne : ::testing::Test {
    testing::PlayTestGame g{""};
    Player* p = nullptr;

    void SetUp() override {
        ASSERT_TRUE(g.enter(1, 360, -98));
        for (int i = 0; i < 60 && g.lm().changing(); ++i)
            g.t.tick();
        p = g.lm().player.get();
        // The chest would open a talk box at his touch: it goes, the walls stay.
        while (!g.lm().quiverContainerArray.empty())
            g.lm().destroyQuiverContainer(g.lm().quiverContainerArray.back());
        // The goblin and the plant would knock him about: they go too.
        while (!g.lm().goblinArray.empty())
            g.lm().destroyGoblin(g.lm().goblinArray.back());
        while (!g.lm().plantArray.empty())
            g.lm().destroyPlant(g.lm().plantArray.back());
    }
    void place(double x, double levelFeetY) {
        p->body.setPosition({x, g.game().deviceHeight + levelFeetY - kFeet});
        p->body.setVelocity({0, 0});
        frames(20);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            g.t.tick();
    }
    double feet() { return p->body.position().y + kFeet - g.game().deviceHeight; }
};

TEST_F(RoomOne, HoldingLeftStopsAtEachFloorStepAndAJumpClimbsIt) {
    place(300, -80);
    g.t.input.pressKey(KEY_LEFT);
    frames(300);
    EXPECT_NEAR(p->body.position().x - kReach, 240, kMaxOverlap) << "in front of the step at x 240";
    EXPECT_NEAR(feet(), -80, kMaxOverlap);
    g.t.input.pressKey(KEY_X);
    g.t.input.releaseKey(KEY_X);
    frames(300);
    EXPECT_NEAR(p->body.position().x - kReach, 180, kMaxOverlap)
        << "on the step, in front of the next at x 180";
    EXPECT_NEAR(feet(), -100, kMaxOverlap);
}

TEST_F(RoomOne, TheQuiverChambersWallsHold) {
    // Inside the chamber, by the chest: its right wall is one tile of stone at x 480, its
    // left one a cracked brick at x 420.
    place(450, -180);
    g.t.input.pressKey(KEY_RIGHT);
    frames(300);
    EXPECT_NEAR(p->body.position().x + kReach, 480, kMaxOverlap);
    EXPECT_NEAR(feet(), -180, kMaxOverlap);
    g.t.input.releaseKey(KEY_RIGHT);
    g.t.input.pressKey(KEY_LEFT);
    frames(300);
    EXPECT_NEAR(p->body.position().x - kReach, 420, kMaxOverlap);
    EXPECT_NEAR(feet(), -180, kMaxOverlap);
    // Outside, on the ledge left of the chamber, walking right into the cracked brick.
    g.t.input.releaseKey(KEY_LEFT);
    place(360, -180);
    g.t.input.pressKey(KEY_RIGHT);
    frames(300);
    EXPECT_NEAR(p->body.position().x + kReach, 400, kMaxOverlap);
    EXPECT_NEAR(feet(), -180, kMaxOverlap);
}

} // namespace
} // namespace skarnel
