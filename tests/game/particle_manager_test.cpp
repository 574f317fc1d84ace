#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "managers/ParticleManager.hpp"
#include "platform/Container.hpp"
#include "platform/TickScheduler.hpp"
#include "platform/Trace.hpp"
#include "support/TestGame.hpp"

namespace skarnel {
namespace {

using testing::TestGame;
constexpr double kPi = std::numbers::pi;

/// A loaded game (the built assets) with a particle layer handed to the manager.
struct ParticleGame {
    TestGame t{{}, testing::Assets::Built};
    Container layer;
    ParticleManager* pm = nullptr;

    ParticleGame() {
        if (!t.load()) return;
        pm = t.game->particleManager.get();
        if (pm) pm->refContainer(layer);
    }
    /// Advances only the global animation clock, as while the game is paused.
    void globalTicks(int n) {
        for (int i = 0; i < n; ++i)
            t.juggler.advanceTime(TickScheduler::kTickSeconds);
    }
};

TEST(ParticleManager, BuildsEveryPoolFromItsKindsAssets) {
    ParticleGame g;
    ASSERT_NE(g.pm, nullptr);
    int total = 0;
    for (const ParticleKindInfo& k : kParticleKinds)
        total += k.poolSize;
    EXPECT_EQ(total, 213);
    EXPECT_EQ(g.pm->dirtParticlePool.size(), 15u);
    EXPECT_EQ(g.pm->doorParticlePool.size(), 8u);
    EXPECT_EQ(g.pm->blockParticlePool.size(), 20u);
    // Each kind takes its own texture and the configuration named for it.
    AssetStore& assets = *g.t.game->assets;
    EXPECT_EQ(g.pm->plantParticlePool.at(0).texture(), assets.texture("plantParticle"));
    EXPECT_EQ(g.pm->plantParticlePool.at(0).kind(), ParticleKind::Plant);
    EXPECT_EQ(g.pm->doorParticlePool.at(3).texture(), assets.texture("doorParticle"));
    EXPECT_EQ(g.pm->bookParticlePool.at(0).capacity(),
              ParticleConfig::fromXml(assets.xml("bookParticle")).maxParticles);
    EXPECT_FALSE(g.pm->heartParticlePool.at(0).smoothing);
}

TEST(ParticleManager, LendsABurstAndTakesItBackWhenItHasPlayedOut) {
    ParticleGame g;
    ASSERT_NE(g.pm, nullptr);
    ParticleManager& pm = *g.pm;
    pm.spawnGoblinParticle(12.9, 30.2, -1); // body positions truncate toward zero
    ASSERT_EQ(pm.goblinParticlePool.available(), 9u);
    ASSERT_EQ(g.layer.childCount(), 1);
    auto* burst = static_cast<GoblinParticle*>(g.layer.childAt(0));
    EXPECT_EQ(burst->emitterX, 12);
    EXPECT_EQ(burst->emitterY, 30);
    EXPECT_EQ(burst->x, 0); // the emitter itself stays at the layer's origin
    EXPECT_DOUBLE_EQ(burst->emitAngle(), -11 * kPi / 12);
    EXPECT_DOUBLE_EQ(burst->gravityX(), 10);
    EXPECT_TRUE(g.t.juggler.contains(*burst));

    // It plays on the global clock alone (gameClock stands still while paused).
    int ticks = 0;
    while (pm.goblinParticlePool.available() < 10 && ticks < 600) {
        g.globalTicks(1);
        ++ticks;
    }
    EXPECT_LT(ticks, 600);
    EXPECT_GT(ticks, 9); // 0.15 s of emission, then the particles' own life
    EXPECT_EQ(g.layer.childCount(), 0);
    EXPECT_FALSE(g.t.juggler.contains(*burst));
    EXPECT_EQ(burst->numParticles(), 0);

    // The next burst of the kind reuses that emitter, aimed as it was left by direction 0.
    pm.spawnGoblinParticle(-3.7, 5, 0);
    ASSERT_EQ(g.layer.childAt(0), burst);
    EXPECT_EQ(burst->emitterX, -3);
    EXPECT_DOUBLE_EQ(burst->emitAngle(), -11 * kPi / 12);
    pm.spawnGoblinParticle(0, 0, 1);
    auto* second = static_cast<GoblinParticle*>(g.layer.childAt(1));
    EXPECT_DOUBLE_EQ(second->emitAngle(), -kPi / 12);
    EXPECT_DOUBLE_EQ(second->gravityX(), -10);
    g.globalTicks(600);
    EXPECT_EQ(pm.goblinParticlePool.available(), 10u);
    EXPECT_EQ(g.layer.childCount(), 0);
}

TEST(ParticleManager, BatAndUnturnedKindsKeepTheirConfiguredAngle) {
    ParticleGame g;
    ASSERT_NE(g.pm, nullptr);
    ParticleManager& pm = *g.pm;
    const ParticleConfig circle = ParticleConfig::fromXml(g.t.game->assets->xml("circleParticle"));
    pm.spawnBatParticle(0, 0, 1);
    pm.spawnBatParticle(0, 0, -1);
    pm.spawnPotParticle(0, 0);
    ASSERT_EQ(g.layer.childCount(), 3);
    auto* right = static_cast<ParticleEmitter*>(g.layer.childAt(0));
    auto* left = static_cast<ParticleEmitter*>(g.layer.childAt(1));
    auto* pot = static_cast<ParticleEmitter*>(g.layer.childAt(2));
    EXPECT_DOUBLE_EQ(right->gravityX(), 100);
    EXPECT_DOUBLE_EQ(left->gravityX(), -100);
    EXPECT_DOUBLE_EQ(right->emitAngle(), circle.angle);
    EXPECT_DOUBLE_EQ(pot->emitAngle(), circle.angle);
    EXPECT_DOUBLE_EQ(pot->gravityX(), circle.gravityX);
}

TEST(ParticleManager, DoorGlowIsHeldByItsCallerAndGivenBack) {
    ParticleGame g;
    ASSERT_NE(g.pm, nullptr);
    ParticleManager& pm = *g.pm;
    TraceCapture traces;
    std::vector<DoorParticle*> glows;
    for (int i = 0; i < 8; ++i)
        glows.push_back(pm.spawnDoorParticle(30 + 8, 270 - 40));
    for (DoorParticle* d : glows)
        ASSERT_NE(d, nullptr);
    EXPECT_EQ(pm.spawnDoorParticle(100, 100), nullptr); // a ninth door finds the pool empty
    EXPECT_EQ(traces.count("You exhausted the pool!"), 1);
    glows[0]->setGravityX(-25);
    g.globalTicks(600); // endless: still glowing after ten seconds
    EXPECT_EQ(pm.doorParticlePool.available(), 0u);
    EXPECT_GT(glows[0]->numParticles(), 0);
    EXPECT_EQ(g.layer.childCount(), 8);

    pm.destoryDoorParticle(glows[0]);
    EXPECT_EQ(glows[0]->numParticles(), 0); // its particles go at once
    EXPECT_FALSE(g.t.juggler.contains(*glows[0]));
    EXPECT_EQ(g.layer.childCount(), 7);
    EXPECT_EQ(pm.doorParticlePool.available(), 1u);
    EXPECT_EQ(pm.spawnDoorParticle(0, 0), glows[0]);
    pm.destoryDoorParticle(nullptr); // a door that got no glow gives none back
    for (DoorParticle* d : glows)
        pm.destoryDoorParticle(d);
    EXPECT_EQ(pm.doorParticlePool.available(), 8u);
    EXPECT_EQ(g.layer.childCount(), 0);
}

TEST(ParticleManager, AnExhaustedBurstPoolShowsNothingMoreAndTracesIt) {
    ParticleGame g;
    ASSERT_NE(g.pm, nullptr);
    ParticleManager& pm = *g.pm;
    TraceCapture traces;
    // Three wall-boss hits of four bursts each need twelve emitters from a pool of ten.
    for (int hit = 0; hit < 3; ++hit) {
        for (int d : {1, -1}) {
            pm.spawnWallBossParticle(200, 100 - 15, d);
            pm.spawnWallBossParticle(200, 100 + 15, d);
        }
    }
    EXPECT_EQ(g.layer.childCount(), 10);
    EXPECT_EQ(traces.count("You exhausted the pool!"), 2);
    pm.spawnBombParticle(50, 50);
    EXPECT_EQ(traces.count("spawnBombParticle()"), 1);
    g.globalTicks(600);
    EXPECT_EQ(pm.wallBossParticlePool.available(), 10u);
    EXPECT_EQ(pm.bombParticlePool.available(), 5u);
    EXPECT_EQ(g.layer.childCount(), 0);
}

TEST(ParticleManager, BurstsOutliveTheLayerTheyWereShownIn) {
    ParticleGame g;
    ASSERT_NE(g.pm, nullptr);
    ParticleManager& pm = *g.pm;
    {
        Container playLayer;
        pm.refContainer(playLayer);
        pm.spawnDragonParticle(10, 10);
        pm.spawnBookParticle(10, 10);
        g.globalTicks(5);
        // The play screen takes its bursts out of its layer, undisposed, before it goes.
        while (playLayer.childCount() > 0)
            playLayer.removeChildAt(0);
    }
    // A spawn before the next play screen names its layer plays unseen and comes back too.
    TraceCapture traces;
    pm.spawnPotParticle(0, 0);
    EXPECT_EQ(traces.count("no particle layer"), 1);
    pm.refContainer(g.layer);
    g.globalTicks(600);
    EXPECT_EQ(pm.potParticlePool.available(), 10u);
    EXPECT_EQ(pm.dragonParticlePool.available(), 10u);
    EXPECT_EQ(pm.bookParticlePool.available(), 5u);
    pm.spawnDragonParticle(1, 1);
    EXPECT_EQ(g.layer.childCount(), 1);
}

} // namespace
} // namespace skarnel
