// Enemies that move against a one-tile wall turn or stop there and never pass it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "PlayRig.hpp"
#include "objects/Enemies.hpp"

namespace skarnel {
namespace {

using testing::PlayRig;

constexpr double kTile = 20;      // units
constexpr double kWallLeft = 300; // world x of the wall's left face
constexpr double kWallRight = kWallLeft + kTile;
constexpr double kMaxOverlap = 0.5; // units

TEST(EnemyWalls, WalkersRunnersAndTheChargingScorpionNeverPassAOneTileWall) {
    struct Case {
        const char* kind;
        std::function<Enemy*(LevelManager&)> spawn;
    };
    const Case cases[] = {
        {"slime",
         [](LevelManager& lm) {
             lm.spawnSlime(400, -128);
             return static_cast<Enemy*>(lm.slimeArray.back());
         }},
        {"bigGoblin",
         [](LevelManager& lm) {
             lm.spawnBigGoblin(400, -141);
             return static_cast<Enemy*>(lm.bigGoblinArray.back());
         }},
        {"worgen",
         [](LevelManager& lm) {
             lm.spawnWorgen(400, -136);
             return static_cast<Enemy*>(lm.worgenArray.back());
         }},
        {"scorpion",
         [](LevelManager& lm) {
             lm.spawnScorpion(350, -140);
             return static_cast<Enemy*>(lm.scorpionArray.back());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PlayRig r;
        ASSERT_TRUE(r.loaded);
        r.enter(); // the archer stands at x 230, beyond the wall
        r.addSolid(kWallLeft, PlayRig::kFloorTop - 6 * kTile, kTile, 6 * kTile);
        Enemy* e = c.spawn(*r.lm);
        ASSERT_NE(e, nullptr);
        const double half = e->box.width() / 2;
        double leftmost = e->body.position().x;
        for (int i = 0; i < 600; ++i) {
            r.frame();
            leftmost = std::min(leftmost, e->body.position().x);
        }
        EXPECT_LT(leftmost - half, kWallRight + 2) << "it came to the wall";
        EXPECT_GE(leftmost - half, kWallRight - 4)
            << "at most a step into the wall's face, never through it";
        EXPECT_GE(e->body.position().x - half, kWallRight - kMaxOverlap)
            << "it ends in front of the wall";
    }
}

} // namespace
} // namespace skarnel
