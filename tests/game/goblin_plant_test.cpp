// The goblin and the plant in a play screen: their attack timers, walking and facing, the
// push of a hit and their death drops; the plant's seed, its flight and what ends it.
#include <gtest/gtest.h>

#include <string>

#include "PlayRig.hpp"
#include "managers/ParticleManager.hpp"
#include "objects/Axe.hpp"
#include "objects/BombArrow.hpp"
#include "objects/Goblin.hpp"
#include "objects/Heart.hpp"
#include "objects/Plant.hpp"
#include "objects/PlantShot.hpp"

namespace skarnel {
namespace {

using testing::PlayRig;

constexpr int kGroundY = -140; // level y that sets a 16 x 32 box on the rig's floor

// Puts goblins and plants on the floor of a small play screen, one frame at a time. Rolls are
// forced so that timers and drops come out the same on each run, and the tests that loop over
// cases empty the room between them.
struct GoblinsAndPlants : ::testing::Test {
    PlayRig r;
    void SetUp() override {
        ASSERT_TRUE(r.loaded);
        r.enter(); // the archer stands at x 230
    }
    // Runs even when an ASSERT has ended the test early, so a forced roll is lifted in that case
    // too.
    void TearDown() override { r.game().random.forceRolls(std::nullopt); }

    // The new enemy is the last in its array. Callers that cast the result down must match the
    // cast to `goblin`, as nothing checks it.
    Enemy& spawn(bool goblin, int x) {
        if (goblin) {
            r.lm->spawnGoblin(x, kGroundY);
            return *r.lm->goblinArray.back();
        }
        r.lm->spawnPlant(x, kGroundY);
        return *r.lm->plantArray.back();
    }
    // Each loop ends only because the destroy call takes the object out of its array at once.
    // Drops and shots go too, since the cases compare whole array sizes, not differences.
    void clearRoom() {
        while (!r.lm->goblinArray.empty())
            r.lm->destroyGoblin(r.lm->goblinArray.back());
        while (!r.lm->plantArray.empty())
            r.lm->destroyPlant(r.lm->plantArray.back());
        while (!r.lm->axeArray.empty())
            r.lm->destroyAxe(r.lm->axeArray.back());
        while (!r.lm->plantShotArray.empty())
            r.lm->destroyPlantShot(r.lm->plantShotArray.back());
        while (!r.lm->heartArray.empty())
            r.lm->destroyHeart(r.lm->heartArray.back());
        while (!r.lm->bombArrowArray.empty())
            r.lm->destroyBombArrow(r.lm->bombArrowArray.back());
    }
};

TEST_F(GoblinsAndPlants, AttackOnTheirTimersAndShootTheWayTheyFace) {
    struct Case {
        const char* what;
        bool goblin;
        double roll; ///< the goblin's random start of its count
        // Update numbers counted from 1 at the spawn. An attack begins on update 181 less the
        // starting count: 181 - 89 = 92 and 181 - 178 = 3. The goblin's axe follows 10 updates
        // after the beginning, the plant's seed 20.
        int begins, shot, ends, next;
    };
    const Case cases[] = {
        {"goblin, count starting at 89", true, 0.5, 92, 102, 123, 272},
        {"goblin, count starting at 178", true, 0.999, 3, 13, 34, 183},
        {"plant", false, 0.5, 181, 201, 229, 362},
    };
    for (const Case& c : cases) {
        r.game().random.forceRolls(c.roll);
        // Both spots lie right of the archer at 230, so a plant faces left. The goblin walks left
        // at 0.5 a step, and in the longest case covers about 120 units, which still leaves it
        // well to his right.
        Enemy& e = spawn(c.goblin, c.goblin ? 500 : 400);
        const auto shots = [&] {
            return c.goblin ? r.lm->axeArray.size() : r.lm->plantShotArray.size();
        };
        int begins = -1, shot = -1, ends = -1, next = -1;
        double xBefore = 0;
        // Runs just up to the expected second attack: one that comes later leaves `next` at -1,
        // and one that comes earlier is recorded with its lower number.
        for (int update = 1; update <= c.next; ++update) {
            const bool was = e.attacking;
            const std::size_t before = shots();
            xBefore = e.body.position().x;
            r.frame();
            // The conditional picks the variable to assign: the first beginning goes into
            // `begins`, a later one into `next`.
            if (!was && e.attacking) (begins < 0 ? begins : next) = update;
            if (was && !e.attacking && ends < 0) ends = update;
            if (shots() > before && shot < 0) {
                shot = update;
                const PhysicsVec at = e.body.position();
                if (c.goblin) {
                    // The spawn point is cut to a whole number before the shot moves, hence the
                    // cast. The axe has already made one step of 120 / 60 = 2 units when the frame
                    // returns.
                    const Axe& axe = *r.lm->axeArray.back();
                    EXPECT_NEAR(axe.body.position().x, static_cast<int>(at.x + 8) - 2, 1e-6)
                        << c.what << ": behind its back, then one step at 120 units/s";
                    EXPECT_DOUBLE_EQ(axe.body.velocity().x, -120)
                        << c.what << ": toward its facing";
                } else {
                    // For a plant at x 400 the seed starts at 382 and is at about 380.33 after its
                    // first step of 100 / 60. Its y has not changed, so it does not fall.
                    const PlantShot& seed = *r.lm->plantShotArray.back();
                    EXPECT_NEAR(seed.body.position().x, static_cast<int>(at.x - 18) - 100.0 / 60,
                                1e-6)
                        << c.what;
                    EXPECT_NEAR(seed.body.position().y, static_cast<int>(at.y - 4), 1e-6) << c.what;
                    EXPECT_DOUBLE_EQ(seed.body.velocity().x, -100)
                        << c.what << ": toward the archer";
                }
            }
            const double step = e.body.position().x - xBefore;
            // Updates in which an attack begins or ends meet neither this condition nor the next
            // one, so the step is left unchecked there.
            if (!e.attacking && !was) {
                EXPECT_NEAR(step, c.goblin ? -0.5 : 0, 1e-9)
                    << c.what << ": walking speed, update " << update;
            }
            if (e.attacking && was) {
                EXPECT_NEAR(step, 0, 1e-9) << c.what << ": still while attacking";
            }
        }
        EXPECT_EQ(begins, c.begins) << c.what;
        EXPECT_EQ(shot, c.shot) << c.what;
        EXPECT_EQ(ends, c.ends) << c.what;
        EXPECT_EQ(next, c.next) << c.what;
        clearRoom();
    }
}

TEST_F(GoblinsAndPlants, AGoblinTurnsAtOnceAndAPlantAlwaysFacesTheArcher) {
    Goblin& goblin = static_cast<Goblin&>(spawn(true, 500));
    Plant& left = static_cast<Plant&>(spawn(false, 100));
    Plant& right = static_cast<Plant&>(spawn(false, 400));
    r.frames(5);
    const double x = goblin.body.position().x;
    goblin.hitWall();
    EXPECT_FALSE(goblin.walkLeft);
    EXPECT_DOUBLE_EQ(goblin.container.scaleX, -1);
    // Turning also moves the goblin half a unit the new way. Three turns therefore add 0.5 - 0.5 +
    // 0.5, and ten frames of walking add 5, which gives x + 5.5 below.
    EXPECT_DOUBLE_EQ(goblin.body.position().x, x + 0.5);
    goblin.hitWall(); // no guard: a second contact turns it back at once
    EXPECT_TRUE(goblin.walkLeft);
    goblin.hitWall();
    r.frames(10);
    EXPECT_NEAR(goblin.body.position().x, x + 0.5 - 0.5 + 0.5 + 5, 1e-9) << "walks right";
    EXPECT_DOUBLE_EQ(left.container.scaleX, -1) << "the archer is on its right";
    EXPECT_FALSE(left.walkLeft);
    EXPECT_DOUBLE_EQ(right.container.scaleX, 1);
    EXPECT_TRUE(right.walkLeft);
    left.hitWall(); // nothing turns a plant
    r.frame();
    EXPECT_DOUBLE_EQ(left.container.scaleX, -1);
}

// The two kinds read the same roll differently: 0.3 gives a goblin's bomb arrow, while a plant
// gives a heart at 0.25 and a bomb arrow at 0.5. A bomb arrow also needs a quiver. A plant is
// pushed only by a hit that kills it; a goblin is pushed by either.
TEST_F(GoblinsAndPlants, HitsPushAwayFromTheShooterThenRecoverOrKillWithADrop) {
    struct Case {
        const char* what;
        bool goblin;
        bool bomb;
        int shotLevel;
        bool fromRight;
        double roll;
        bool quiver;   ///< a quiver with room in it
        double pushed; ///< x velocity during the push
        bool dies;
        std::size_t hearts, bombArrows;
    };
    const Case cases[] = {
        {"goblin, an arrow from the right", true, false, 0, true, 0.1, true, -130, false, 0, 0},
        {"plant, an arrow from the right", false, false, 0, true, 0.1, true, 0, false, 0, 0},
        {"goblin, a fire arrow from the left, low roll", true, false, 1, false, 0.1, false, 130,
         true, 1, 0},
        {"goblin, a bomb, roll for a bomb arrow", true, true, 0, true, 0.3, true, -130, true, 0, 1},
        {"goblin, a bomb, no quiver", true, true, 0, true, 0.3, false, -130, true, 0, 0},
        {"plant, a fire arrow from the left, roll for a heart", false, false, 1, false, 0.25, true,
         130, true, 1, 0},
        {"plant, a bomb from the right, roll for a bomb arrow", false, true, 0, true, 0.5, true,
         -130, true, 0, 1},
        {"plant, a bomb, high roll", false, true, 0, true, 0.65, true, -130, true, 0, 0},
    };
    ParticleManager& particles = *r.game().particleManager;
    for (const Case& c : cases) {
        r.game().saveFile->setShotLevel(c.shotLevel);
        r.game().saveFile->setMaxBombArrows(c.quiver ? 5 : 0);
        r.game().saveFile->setBombArrows(0);
        // Set before the spawn because the roll serves twice, for the goblin's starting count and
        // for the drop.
        r.game().random.forceRolls(c.roll);
        Enemy& e = spawn(c.goblin, 450);
        r.frames(5); // settled on the floor
        // Taken right before the hit. A burst in use lowers its pool by one, and the pool of the
        // other kind must stay as it was.
        const std::size_t goblinBursts = particles.goblinParticlePool.available();
        const std::size_t plantBursts = particles.plantParticlePool.available();
        const double x0 = e.body.position().x;
        // The first argument is the shooter's x. A shooter 50 units to the right drives the enemy
        // left, at -130.
        e.hit(c.fromRight ? x0 + 50 : x0 - 50, c.bomb);
        EXPECT_EQ(e.life() <= 0, c.dies) << c.what;
        // Drops appear within the hit itself, while a dying enemy stays in its array and is pushed
        // for 17 more updates.
        EXPECT_EQ(r.lm->heartArray.size(), c.hearts) << c.what;
        EXPECT_EQ(r.lm->bombArrowArray.size(), c.bombArrows) << c.what;
        const std::size_t bursts = c.dies ? 1 : 0;
        EXPECT_EQ(particles.goblinParticlePool.available(), goblinBursts - (c.goblin ? bursts : 0))
            << c.what;
        EXPECT_EQ(particles.plantParticlePool.available(), plantBursts - (c.goblin ? 0 : bursts))
            << c.what;
        for (int update = 1; update <= 17; ++update) {
            r.frame();
            EXPECT_DOUBLE_EQ(e.body.velocity().x, c.pushed) << c.what << ", update " << update;
        }
        // 17 updates at 130 units/s come to 130 * 17 / 60, about 36.83 units.
        EXPECT_NEAR(e.body.position().x, x0 + c.pushed * 17 / 60, 1e-6) << c.what;
        r.frame();
        // After a death only the arrays are looked at, not `e`, because the enemy has been given
        // back by then.
        if (c.dies) {
            EXPECT_TRUE(r.lm->goblinArray.empty() && r.lm->plantArray.empty())
                << c.what << ": gone on the 18th";
        } else {
            EXPECT_EQ(e.hitDirection(), 0) << c.what << ": recovered on the 18th";
            EXPECT_FALSE(e.dead) << c.what;
        }
        clearRoom();
        r.frames(60); // the bursts play out
    }
}

TEST_F(GoblinsAndPlants, ASeedFliesAt100PassesEnemiesAndEndsOnTheArcherATileOrOutOfView) {
    ParticleManager& particles = *r.game().particleManager;
    const PhysicsVec archer = r.player().body.position();
    Goblin& goblin = static_cast<Goblin&>(spawn(true, static_cast<int>(archer.x) + 100));
    goblin.hitWall(); // it walks away, out of the seed's way once the seed has passed
    // A last argument of 1 sends the seed left and -1 sends it right. The four seeds are one aimed
    // at the archer through the goblin, one inside the floor, one 40 units beyond the right edge
    // and one high above the view.
    r.lm->spawnPlantShot(static_cast<int>(archer.x) + 150, static_cast<int>(archer.y), 1);
    r.lm->spawnPlantShot(static_cast<int>(archer.x) + 50, static_cast<int>(PlayRig::kFloorTop) + 10,
                         -1);
    r.lm->spawnPlantShot(r.game().deviceWidth + 40, static_cast<int>(archer.y), 1);
    r.lm->spawnPlantShot(static_cast<int>(archer.x) - 100, -200,
                         -1); // above the view, within its span
    ASSERT_EQ(r.lm->plantShotArray.size(), 4u);
    // Held by reference because indices shift as seeds end: the high seed is at 3 here and at 0 by
    // the end of the test.
    PlantShot& seed = *r.lm->plantShotArray[0];
    PlantShot& high = *r.lm->plantShotArray[3];
    EXPECT_DOUBLE_EQ(seed.circle.radius(), 4);
    EXPECT_DOUBLE_EQ(seed.body.velocity().x, -100);
    EXPECT_DOUBLE_EQ(high.body.velocity().x, 100);
    const std::size_t free = particles.shotParticlePool.available();
    r.frame();
    EXPECT_EQ(r.lm->plantShotArray.size(), 3u)
        << "the seed beyond the view ends at its first update";
    EXPECT_EQ(particles.shotParticlePool.available(), free - 1) << "with its burst";
    r.frame();
    EXPECT_EQ(r.lm->plantShotArray.size(), 2u) << "the seed in the floor ended in the first step";
    EXPECT_EQ(particles.shotParticlePool.available(), free - 2);
    const double life = r.game().life;
    // The seed has 150 units to cover at 100 units/s, at most 90 updates, so 120 is ample. The
    // high seed moves about 200 units in that time and stays within the view's width.
    for (int i = 0; i < 120 && !seed.dead && r.game().life == life; ++i)
        r.frame();
    EXPECT_EQ(goblin.life(), 2) << "the seed passed through the goblin";
    EXPECT_EQ(r.game().life, life - 1) << "the archer loses a heart";
    r.frame();
    ASSERT_EQ(r.lm->plantShotArray.size(), 1u);
    EXPECT_EQ(r.lm->plantShotArray[0], &high) << "the high seed flies on";
}

} // namespace
} // namespace skarnel
