#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <string>

#include <pugixml.hpp>

#include "platform/ParticleEmitter.hpp"

namespace skarnel {
namespace {

constexpr double kTick = 1.0 / 60.0; // seconds
constexpr double kPi = std::numbers::pi;

/// A configuration without any randomness: every particle flies the same path.
ParticleConfig steady(int maxParticles, double lifespan) {
    ParticleConfig c;
    c.maxParticles = maxParticles;
    c.lifespan = lifespan;
    c.speed = 100;
    c.startSize = c.finishSize = 4;
    return c;
}

TEST(ParticleEmitter, EmitsAtMaxParticlesOverLifeSpanPerSecond) {
    struct Case {
        int maxParticles;
        double lifespan, seconds;
        int ticks;
        int expected; // alive after `ticks`
    };
    const Case cases[] = {
        {20, 1.0, 0.15, 9, 3},   // 20/s: births at 0, 0.05, 0.10
        {16, 0.5, 0.15, 9, 5},   // 32/s: 4.8 -> 5 births, all still alive
        {30, 2.0, 1.25, 75, 19}, // 15/s: 18.75 -> 19
        {4, 0.5, 2.0, 88, 4},    // 8/s for 2 s, but only 4 slots
        {10, 1.0, 0.15, 70, 0},  // births at 0 and 0.1: both gone by 1.1 s
    };
    for (const Case& c : cases) {
        ParticleEmitter e(steady(c.maxParticles, c.lifespan), nullptr);
        e.start(c.seconds);
        int most = 0;
        for (int i = 0; i < c.ticks; ++i) {
            e.advanceTime(kTick);
            most = std::max(most, e.numParticles());
        }
        EXPECT_EQ(e.numParticles(), c.expected) << c.maxParticles << " / " << c.lifespan;
        EXPECT_LE(most, c.maxParticles);
    }
}

TEST(ParticleEmitter, SignalsCompletionOnceAfterItsLastParticleHasDied) {
    ParticleEmitter e(steady(10, 0.5), nullptr); // 20/s: births at 0, 0.05, 0.10
    int completions = 0;
    int completedAt = 0;
    int tick = 0;
    e.onComplete([&](ParticleEmitter& self) {
        EXPECT_EQ(&self, &e);
        EXPECT_EQ(self.numParticles(), 0);
        ++completions;
        completedAt = tick;
    });
    e.start(0.15);
    for (tick = 1; tick <= 100; ++tick)
        e.advanceTime(kTick);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAt, 36); // the last birth (0.10 s) lives 0.5 s: gone at 0.6 s
    EXPECT_FALSE(e.emitting());

    // Every start gives one more completion; the particles of the first are long gone.
    e.start(0.15);
    for (tick = 1; tick <= 100; ++tick)
        e.advanceTime(kTick);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(completedAt, 36);

    // An endless emission never completes on its own.
    e.start();
    for (tick = 1; tick <= 600; ++tick)
        e.advanceTime(kTick);
    EXPECT_EQ(completions, 2);
    EXPECT_GT(e.numParticles(), 0);
}

TEST(ParticleEmitter, StopClearsAtOnceAndEmitsNoMore) {
    ParticleEmitter e(steady(20, 1.0), nullptr);
    int completions = 0;
    e.onComplete([&](ParticleEmitter&) { ++completions; });
    e.start();
    for (int i = 0; i < 30; ++i)
        e.advanceTime(kTick);
    ASSERT_GT(e.numParticles(), 0);
    e.stop();
    EXPECT_EQ(e.numParticles(), 0);
    EXPECT_FALSE(e.emitting());
    e.advanceTime(kTick);
    EXPECT_EQ(completions, 1); // the ended emission completes with the next advance
    for (int i = 0; i < 30; ++i)
        e.advanceTime(kTick);
    EXPECT_EQ(e.numParticles(), 0);
    EXPECT_EQ(completions, 1);
}

TEST(ParticleEmitter, FliesAlongItsAngleUnderItsGravity) {
    // Angles from +x with y growing downward: -pi/12 is right and 15 degrees up.
    struct Case {
        double angle, gravityX;
    };
    for (const Case c : {Case{-kPi / 12, -10}, Case{-11 * kPi / 12, 10}}) {
        ParticleEmitter e(steady(1, 10.0), nullptr);
        e.emitterX = 50;
        e.emitterY = 20;
        e.setEmitAngle(c.angle);
        e.setGravityX(c.gravityX);
        e.start();
        e.advanceTime(kTick); // born at 0, then one tick of flight
        ASSERT_EQ(e.numParticles(), 1);
        const Particle& p = e.particle(0);
        const double vx = 100 * std::cos(c.angle) + c.gravityX * kTick;
        const double vy = 100 * std::sin(c.angle);
        EXPECT_NEAR(p.velocityX, vx, 1e-9);
        EXPECT_NEAR(p.velocityY, vy, 1e-9);
        EXPECT_NEAR(p.x, 50 + vx * kTick, 1e-9);
        EXPECT_NEAR(p.y, 20 + vy * kTick, 1e-9);
        EXPECT_LT(p.y, 20); // upward
        EXPECT_EQ(p.x > 50, c.angle > -kPi / 2);
        // Gravity pulls against the throw, and a change reaches the particle in flight.
        for (int i = 0; i < 60; ++i)
            e.advanceTime(kTick);
        EXPECT_NEAR(e.particle(0).velocityX, 100 * std::cos(c.angle) + c.gravityX * 61 * kTick,
                    1e-9);
        e.setGravityX(0);
        e.advanceTime(kTick);
        EXPECT_NEAR(e.particle(0).velocityX, 100 * std::cos(c.angle) + c.gravityX * 61 * kTick,
                    1e-9);
    }
}

TEST(ParticleEmitter, ReadsTheDesignerDocumentInDegrees) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<particleEmitterConfig>
        <emitterType value="0"/><maxParticles value="12"/><particleLifeSpan value="0.5"/>
        <angle value="270"/><angleVariance value="30"/><gravity x="5" y="350"/>
        <startColor red="1" green="0.5" blue="0.25" alpha="1"/><FinishParticleSizeVariance value="2"/>
        </particleEmitterConfig>)"));
    const ParticleConfig c = ParticleConfig::fromXml(doc);
    EXPECT_EQ(c.maxParticles, 12);
    EXPECT_DOUBLE_EQ(c.emissionRate(), 24);
    EXPECT_NEAR(std::sin(c.angle), -1, 1e-12); // 270 degrees: straight up
    EXPECT_NEAR(c.angleVariance, kPi / 6, 1e-12);
    EXPECT_DOUBLE_EQ(c.gravityY, 350);
    EXPECT_DOUBLE_EQ(c.startColour.g, 0.5);
    EXPECT_DOUBLE_EQ(c.finishSizeVariance, 2);
    EXPECT_DOUBLE_EQ(c.duration, -1); // missing: without end
    ParticleEmitter e(doc, nullptr);
    EXPECT_EQ(e.capacity(), 12);
    EXPECT_DOUBLE_EQ(e.gravityX(), 5);

    // An empty document (a missing asset) gives an emitter that emits nothing.
    ParticleEmitter none(pugi::xml_document{}, nullptr);
    none.start(1);
    for (int i = 0; i < 60; ++i)
        none.advanceTime(kTick);
    EXPECT_EQ(none.numParticles(), 0);
}

TEST(ParticleEmitter, DrawsAdditivelyWhereItsDocumentAddsToTheDestination) {
    struct Case {
        const char* factors; // the blend elements of the document
        BlendMode want;
    };
    const Case cases[] = {
        {R"(<blendFuncSource value="770"/><blendFuncDestination value="1"/>)", BlendMode::Add},
        {R"(<blendFuncSource value="1"/><blendFuncDestination value="1"/>)", BlendMode::Add},
        {R"(<blendFuncSource value="770"/><blendFuncDestination value="771"/>)", BlendMode::Normal},
        {R"(<blendFuncSource value="1"/><blendFuncDestination value="771"/>)", BlendMode::Normal},
        {"", BlendMode::Normal},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        const std::string text = std::string("<particleEmitterConfig><maxParticles value=\"4\"/>") +
                                 c.factors + "</particleEmitterConfig>";
        ASSERT_TRUE(doc.load_string(text.c_str()));
        EXPECT_EQ(ParticleConfig::fromXml(doc).blendMode(), c.want) << c.factors;
        EXPECT_EQ(ParticleEmitter(doc, nullptr).blend, c.want) << c.factors;
    }
}

TEST(ParticleEmitter, AnUncheckedConfigurationNeitherHangsNorAllocatesWithoutBound) {
    // Built straight from the values, past the asset store's check: the slots stay within
    // kMaxParticles, and one update bears at most a full set of them however short the life.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<particleEmitterConfig><maxParticles value="1e12"/>
        <particleLifeSpan value="1e-37"/></particleEmitterConfig>)"));
    EXPECT_EQ(ParticleConfig::fromXml(doc).maxParticles, ParticleEmitter::kMaxParticles);
    ParticleEmitter fromDocument(doc, nullptr);
    EXPECT_EQ(fromDocument.capacity(), ParticleEmitter::kMaxParticles);

    const auto began = std::chrono::steady_clock::now();
    for (double lifespan : {1e-37, 1e-9, 1e-4}) {
        ParticleEmitter e(steady(8, lifespan), nullptr);
        e.start();
        for (int i = 0; i < 600; ++i)
            e.advanceTime(kTick);
        EXPECT_LE(e.numParticles(), 8) << lifespan;
    }
    fromDocument.start();
    for (int i = 0; i < 60; ++i)
        fromDocument.advanceTime(kTick);
    // Unbounded, these would be 10^40 births per update; bounded, well under a second.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
}

TEST(ParticleEmitter, TheSameSeedGivesTheSameBurst) {
    ParticleConfig c = steady(16, 0.5);
    c.speedVariance = 40;
    c.angleVariance = 1;
    c.lifespanVariance = 0.2;
    ParticleEmitter a(c, nullptr, 7), b(c, nullptr, 7), other(c, nullptr, 8);
    for (ParticleEmitter* e : {&a, &b, &other}) {
        e->start(0.15);
        for (int i = 0; i < 12; ++i)
            e->advanceTime(kTick);
    }
    ASSERT_EQ(a.numParticles(), b.numParticles());
    ASSERT_GT(a.numParticles(), 0);
    bool differs = false;
    for (int i = 0; i < a.numParticles(); ++i) {
        EXPECT_DOUBLE_EQ(a.particle(i).x, b.particle(i).x);
        EXPECT_DOUBLE_EQ(a.particle(i).y, b.particle(i).y);
        if (i < other.numParticles() && a.particle(i).x != other.particle(i).x) differs = true;
    }
    EXPECT_TRUE(differs);
}

} // namespace
} // namespace skarnel
