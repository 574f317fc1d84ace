// Enemies that move against a one-tile wall turn or stop there and never pass it, and the
// archer knocked or shoved against one stays on his side of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "PlayRig.hpp"
#include "objects/Enemies.hpp"

namespace skarnel {
namespace {

using testing::PlayRig;

constexpr double kTile = 20; // units
constexpr double kWallHeight = 6 * kTile;
constexpr double kMaxOverlap = 0.5; // units a body may rest inside a solid

/// How far the body's solid shapes reach from its x toward `side` (-1 left, 1 right).
double reach(const Body& body, int side) {
    double r = 0;
    for (const Shape* s : body.shapes()) {
        if (s->sensor()) continue;
        const double half = s->kind() == Shape::Kind::Circle ? s->radius() : s->width() / 2;
        r = std::max(r, side * s->offset().x + half);
    }
    return r;
}

/// A one-tile wall of the rig's room whose near face, seen from the mover, is at `face`;
/// `side` says where it stands from the mover (-1 left of it, 1 right of it).
void addWall(PlayRig& r, double face, int side) {
    r.addSolid(side > 0 ? face : face - kTile, PlayRig::kFloorTop - kWallHeight, kTile,
               kWallHeight);
}

TEST(EnemyWalls, EveryMoverDrivenIntoAOneTileWallTurnsOrStopsThereAndNeverPassesIt) {
    struct Case {
        const char* mover;
        int side;    // where the wall stands from the mover
        double face; // world x of the wall's near face
        int frames;
        // Places the mover (and sends it at the wall where it would not go by itself).
        std::function<Enemy*(PlayRig&)> spawn;
    };
    LevelManager* lm = nullptr;
    const auto last = [](auto& array) { return static_cast<Enemy*>(array.back()); };
    const Case cases[] = {
        // The walkers and runners go for the archer at x 230, beyond the wall.
        {"slime walking", -1, 320, 600,
         [&](PlayRig&) {
             lm->spawnSlime(400, -128);
             return last(lm->slimeArray);
         }},
        {"big goblin walking", -1, 320, 600,
         [&](PlayRig&) {
             lm->spawnBigGoblin(400, -141);
             return last(lm->bigGoblinArray);
         }},
        {"goblin walking", -1, 320, 600,
         [&](PlayRig&) {
             lm->spawnGoblin(400, -136);
             return last(lm->goblinArray);
         }},
        {"worgen running", -1, 320, 600,
         [&](PlayRig&) {
             lm->spawnWorgen(400, -136);
             return last(lm->worgenArray);
         }},
        {"lizard running", -1, 320, 600,
         [&](PlayRig&) {
             lm->spawnLizard(400, -140);
             return last(lm->lizardArray);
         }},
        {"scorpion charging", -1, 320, 600,
         [&](PlayRig&) {
             lm->spawnScorpion(350, -140);
             return last(lm->scorpionArray);
         }},
        // Knocked back by a shot from the right, at their push speeds.
        {"goblin pushed back", -1, 320, 60,
         [&](PlayRig&) {
             lm->spawnGoblin(340, -136);
             Enemy* e = last(lm->goblinArray);
             e->hit(600);
             return e;
         }},
        {"worgen pushed back", -1, 320, 60,
         [&](PlayRig&) {
             lm->spawnWorgen(340, -136);
             Enemy* e = last(lm->worgenArray);
             e->hit(600);
             return e;
         }},
        // The bosses. The knight charges the archer at x 230 and runs into the wall.
        {"black knight's dash", -1, 320, 600,
         [&](PlayRig&) {
             lm->spawnBlackKnight(380, -137);
             return last(lm->blackKnightArray);
         }},
        {"black knight pushed back", -1, 320, 60,
         [&](PlayRig&) {
             lm->spawnBlackKnight(340, -137);
             Enemy* e = last(lm->blackKnightArray);
             e->hit(600);
             return e;
         }},
        // Its dash into a wall on the left turns it into a run away from the archer, into a
        // wall behind it.
        {"black knight running away", 1, 440, 600,
         [&](PlayRig& r) {
             addWall(r, 320, -1);
             lm->spawnBlackKnight(380, -137);
             return last(lm->blackKnightArray);
         }},
        // A hit sends the spider sideways; the roll sends it left.
        {"spider boss moving", -1, 320, 300,
         [&](PlayRig& r) {
             lm->spawnSpiderBoss(380, -150);
             Enemy* e = last(lm->spiderBossArray);
             r.game().random.forceRolls(0.1);
             e->hit(0);
             return e;
         }},
        // The wizard, too far from the archer to greet him, is shot from his side.
        {"blue wizard pushed back", -1, 320, 20,
         [&](PlayRig& r) {
             r.player().body.setPosition({800, r.player().body.position().y});
             lm->spawnBlueWizard(340, -138);
             BlueWizard* e = lm->blueWizardArray.back();
             e->phase = 1; // past its greeting
             e->hit(800);
             return e;
         }},
        // The dragon walks its stretch to the right, into a wall within it.
        {"dragon walking", 1, 450, 600,
         [&](PlayRig& r) {
             r.game().random.forceRolls(0.1); // the shortest volley first
             lm->spawnDragon(380, -157);
             return last(lm->dragonArray);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mover);
        PlayRig r;
        ASSERT_TRUE(r.loaded);
        lm = r.lm;
        r.enter(); // the archer stands at x 230
        addWall(r, c.face, c.side);
        Enemy* e = c.spawn(r);
        ASSERT_NE(e, nullptr);
        const double ahead = reach(e->body, c.side);
        // The mover's front, measured toward the wall: the most it came, and where it ends.
        const auto front = [&] { return c.side * (e->body.position().x - c.face) + ahead; };
        double deepest = front();
        for (int i = 0; i < c.frames; ++i) {
            r.frame();
            deepest = std::max(deepest, front());
        }
        EXPECT_GT(deepest, -2) << "it came to the wall";
        EXPECT_LE(deepest, 4) << "at most a step into the wall's face, never through it";
        EXPECT_LE(front(), kMaxOverlap) << "it ends in front of the wall";
    }
}

// The archer with his back to a one-tile wall: knocked back at 250 units/s on the ground or
// in the air, or shoved there by a boss that moves into him, he stops at its face.
TEST(EnemyWalls, TheArcherKnockedOrShovedAgainstAOneTileWallStaysOnHisSideOfIt) {
    constexpr double kReach = 13;             // units from his centre to the front of a foot
    constexpr double kKnockStep = 250.0 / 60; // units the knock moves him in one step
    struct Case {
        const char* what;
        int side; // where the wall stands from him
        int frames;
        std::function<void(PlayRig&)> start;
    };
    const auto hitFrom = [](int wallSide) {
        return [wallSide](PlayRig& r) { r.player().hit(wallSide); };
    };
    const Case cases[] = {
        {"knocked left on the ground", -1, 60, hitFrom(-1)},
        {"knocked right on the ground", 1, 60, hitFrom(1)},
        {"knocked left in a jump", -1, 90,
         [](PlayRig& r) {
             r.press(KEY_X);
             r.release(KEY_X);
             r.frames(8);
             r.player().hit(-1);
         }},
        // The dragon paces right from x 150, its body box into him (it does not hurt).
        {"the dragon's walk", 1, 600,
         [](PlayRig& r) {
             r.game().random.forceRolls(0.1);
             r.lm->spawnDragon(150, -157);
         }},
        // The knight dashes at him from the right.
        {"the black knight's dash", -1, 300, [](PlayRig& r) { r.lm->spawnBlackKnight(380, -137); }},
        // The wizard, shot from the right, slides into him.
        {"the blue wizard pushed back", -1, 40,
         [](PlayRig& r) {
             r.lm->spawnBlueWizard(262, -138);
             r.lm->blueWizardArray.back()->phase = 1; // past its greeting
             r.lm->blueWizardArray.back()->hit(800);
         }},
        // The spider, sent left by a hit, moves into him at its height.
        {"the spider boss moving", -1, 120,
         [](PlayRig& r) {
             r.lm->spawnSpiderBoss(300, -140);
             r.game().random.forceRolls(0.1);
             r.lm->spiderBossArray.back()->hit(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayRig r;
        ASSERT_TRUE(r.loaded);
        r.enter();
        Player& p = r.player();
        const double face = p.body.position().x + c.side * (kReach + 2);
        addWall(r, face, c.side);
        r.frame();
        c.start(r);
        const auto front = [&] { return c.side * (p.body.position().x - face) + kReach; };
        double deepest = front();
        for (int i = 0; i < c.frames; ++i) {
            r.frame();
            deepest = std::max(deepest, front());
        }
        EXPECT_GT(deepest, -1) << "he came to the wall";
        EXPECT_LE(deepest, kKnockStep + kMaxOverlap)
            << "at most one step of the knock into its face";
        EXPECT_LE(front(), kMaxOverlap) << "he ends in front of it";
    }
}

} // namespace
} // namespace skarnel
