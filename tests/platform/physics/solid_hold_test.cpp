// Bodies driven by their own speed stop at solids: a velocity written before every step
// moves a body only as far as its contacts allow.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/PhysicsTestWorld.hpp"

namespace skarnel {
namespace {

using test::PhysicsTestWorld;

constexpr double kTile = 20;        // units
constexpr double kMaxOverlap = 0.5; // units a body may rest inside a solid
constexpr double kBoxW = 24;        // units, the archer's solid box
constexpr double kBoxH = 28;

// A static wall one tile thick standing on nothing (x 200..220), and a frictionless box
// that floats (no gravity) so only its own speed moves it.
struct WallRun {
    PhysicsTestWorld world{{0, 0}};
    CallbackType wallCb{"wall"};
    CallbackType boxCb{"box"};
    CallbackType moverCb{"mover"};
    Body& wall = world.body(BodyType::Static, {0, 0});
    Body& mover = world.body(BodyType::Dynamic, {100, 0});
    static constexpr double kWallLeft = 200;

    WallRun() {
        wall.addType(wallCb);
        world.box(wall, kTile, 200, {kWallLeft + kTile / 2, 0});
        mover.setRotationLocked(true);
        mover.addType(moverCb);
        world.box(mover, kBoxW, kBoxH).setMaterial(Material::frictionless());
        world.box(mover, kBoxW + 2, kBoxH + 6, {}, true).addType(boxCb);
    }
    double overlap() const { return mover.position().x + kBoxW / 2 - kWallLeft; }
};

TEST(SolidsHold, ABoxDrivenIntoAOneTileWallStopsAtItsFace) {
    for (const double speed : {120.0, 250.0}) {
        SCOPED_TRACE(speed);
        WallRun run;
        int begins = 0;
        int preSteps = 0;
        int firstPressStep = 0;
        run.world.space.addBeginListener(run.boxCb, run.wallCb, [&](const Contact& c) {
            ++begins;
            EXPECT_EQ(c.normal, (PhysicsVec{1, 0}))
                << "the normal points from the box into the wall";
        });
        run.world.space.addPreCollisionListener(run.moverCb, run.wallCb, [&](const Contact&) {
            if (preSteps++ == 0) firstPressStep = static_cast<int>(run.world.space.stepCount());
            return PreAnswer::Accept;
        });
        double deepest = 0;
        for (int i = 0; i < 300; ++i) {
            run.mover.setVelocity({speed, 0});
            run.world.steps(1);
            deepest = std::max(deepest, run.overlap());
        }
        EXPECT_GE(run.overlap(), 0.0) << "touching the wall";
        EXPECT_LE(run.overlap(), kMaxOverlap);
        EXPECT_LE(deepest, speed / 60 + kMaxOverlap) << "at most one step's travel inside, once";
        EXPECT_LT(run.mover.position().x - kBoxW / 2, WallRun::kWallLeft)
            << "never reaches the far side";
        EXPECT_EQ(begins, 1) << "the sensor meets the wall once while it presses on it";
        EXPECT_EQ(preSteps, 300 - firstPressStep + 1)
            << "from the first touch the contact is heard in every step";
    }
}

TEST(SolidsHold, AFallAtTheCapLandsOnAOneTileFloor) {
    PhysicsTestWorld world;
    Body& floor = world.body(BodyType::Static, {0, 0});
    world.box(floor, 200, kTile, {0, 310}); // top face at y 300
    Body& faller = world.body(BodyType::Dynamic, {0, 0});
    faller.setRotationLocked(true);
    world.box(faller, kBoxW, kBoxH).setMaterial(Material::frictionless());
    constexpr double kFallCap = 220; // units/s
    double deepest = 0;
    for (int i = 0; i < 300; ++i) {
        const PhysicsVec v = faller.velocity();
        if (v.y > kFallCap) faller.setVelocity({v.x, kFallCap});
        world.steps(1);
        deepest = std::max(deepest, faller.position().y + kBoxH / 2 - 300);
    }
    const double sink = faller.position().y + kBoxH / 2 - 300;
    EXPECT_GE(sink, 0.0);
    EXPECT_LE(sink, kMaxOverlap) << "resting on the floor, not in it";
    EXPECT_LT(deepest, kTile / 4) << "the landing never sinks far into the tile";
    EXPECT_TRUE(isStill(faller.velocity().y));
}

// Written velocities move the body in the step they are written for, as far as nothing
// stops it: the step is not delayed by the reordering.
TEST(SolidsHold, AFreeBodyMovesByItsWrittenVelocityInThatStep) {
    PhysicsTestWorld world{{0, 0}};
    Body& b = world.body(BodyType::Dynamic, {0, 0});
    world.box(b, 10, 10);
    b.setVelocity({120, -60});
    world.steps(1);
    EXPECT_DOUBLE_EQ(b.position().x, 2.0);
    EXPECT_DOUBLE_EQ(b.position().y, -1.0);
    Body& k = world.body(BodyType::Kinematic, {0, 0});
    k.setVelocity({60, 0});
    world.steps(1);
    EXPECT_DOUBLE_EQ(k.position().x, 1.0) << "kinematic bodies move as before";
}

// A step of one tile that a walking box meets with its side stops it; it is never lifted
// onto it.
TEST(SolidsHold, AWalkNeverClimbsAOneTileStep) {
    PhysicsTestWorld world;
    Body& ground = world.body(BodyType::Static, {0, 0});
    world.box(ground, 1000, kTile, {0, 310});         // floor, top at 300
    world.box(ground, kTile, kTile, {210, 300 - 10}); // step x 200..220, top at 280
    constexpr double kFeet = kBoxH / 2 + 4; // the foot circles reach 4 units below the box
    Body& walker = world.body(BodyType::Dynamic, {100, 300 - kFeet});
    walker.setRotationLocked(true);
    world.box(walker, kBoxW, kBoxH).setMaterial(Material::frictionless());
    world.circle(walker, 4, {-9, 14}).setMaterial(Material::frictionless());
    world.circle(walker, 4, {9, 14}).setMaterial(Material::frictionless());
    for (int i = 0; i < 300; ++i) {
        walker.setVelocity({120, walker.velocity().y});
        world.steps(1);
    }
    EXPECT_NEAR(walker.position().x + 13, 200, kMaxOverlap) << "a foot touches the step's face";
    EXPECT_NEAR(walker.position().y, 300 - kFeet, kMaxOverlap) << "still on the floor";
}

} // namespace
} // namespace skarnel
