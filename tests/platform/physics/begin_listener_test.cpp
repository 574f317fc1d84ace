/*
 * Checks when a begin listener fires and which contact it gets: once when two carriers start to
 * overlap, and again only after they have parted fully. A callback type on a body makes the whole
 * body one carrier, so its shapes are counted together, while a type on a shape makes that shape a
 * carrier of its own. The tests place bodies, register listeners that count or record, and then
 * step the world, because overlaps are found during a step. Later tests cover sensors against
 * solid shapes, union and any-body sides, and the order in which listeners run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsTestWorld.hpp"

namespace skarnel {
namespace {

using test::PhysicsTestWorld;

// A static body of two adjacent 20 × 20 rectangles (x 0..20 and 20..40, y 0..20) and a
// kinematic body with a 10 × 10 sensor box that the test moves around.
struct TwoRectangles : ::testing::Test {
    // Must stay ahead of floor and probe: their initialisers call world.body, and members are
    // initialised in declaration order.
    PhysicsTestWorld world;
    CallbackType floorCb{"floor"};
    CallbackType sensorCb{"sensor"};
    Body& floor = world.body(BodyType::Static, {0, 0});
    Body& probe = world.body(BodyType::Kinematic, {500, 500});
    int begins = 0;

    void SetUp() override {
        // The floor's type sits on the body, so both rectangles belong to one carrier. The probe's
        // type sits on its shape instead, which is why contacts can be checked through shapeA.
        floor.addType(floorCb);
        world.box(floor, 20, 20, {10, 10});
        world.box(floor, 20, 20, {30, 10});
        world.box(probe, 10, 10, {}, true).addType(sensorCb);
    }
    // Moves the probe and steps once; returns the begins of that step.
    int moveTo(double x) {
        probe.setPosition({x, 10});
        // The counter runs on through the whole test, so the difference isolates the begins of
        // this one step.
        const int before = begins;
        world.steps(1);
        return begins - before;
    }
};

TEST_F(TwoRectangles, OneBeginPerCarrierPairCountedOverItsShapes) {
    world.space.addBeginListener(sensorCb, floorCb, [&](const Contact& c) {
        ++begins;
        EXPECT_EQ(c.bodyA, &probe);
        EXPECT_EQ(c.bodyB, &floor);
        EXPECT_TRUE(c.shapeA->hasType(sensorCb));
    });
    // The probe reaches 5 units to each side of x. At 20 it covers 15..25 and overlaps both
    // rectangles, at 30 it covers 25..35 and overlaps the second, at 10 it covers 5..15 and
    // overlaps the first. Going from 30 to 10 ends one shape overlap and starts another in the
    // same step, and the pair's count must not pass through zero on the way, or that would read as
    // a new begin.
    EXPECT_EQ(moveTo(20), 1) << "overlapping both rectangles is one begin";
    EXPECT_EQ(moveTo(20), 0) << "staying is nothing";
    EXPECT_EQ(moveTo(30), 0) << "leaving one rectangle is nothing";
    EXPECT_EQ(moveTo(10), 0) << "crossing from one rectangle to the other in one step is nothing";
    EXPECT_EQ(moveTo(200), 0);
    EXPECT_EQ(moveTo(20), 1) << "after parting fully, meeting again is a second begin";
}

TEST_F(TwoRectangles, KeysStayStableWhicheverSideComesFirst) {
    // The same pair registered with the floor first: the engine's shape order differs
    // from the listener's, and the carriers still meet once.
    world.space.addBeginListener(floorCb, sensorCb, [&](const Contact& c) {
        ++begins;
        EXPECT_EQ(c.bodyA, &floor);
        EXPECT_EQ(c.bodyB, &probe);
    });
    EXPECT_EQ(moveTo(20), 1);
    EXPECT_EQ(moveTo(30), 0);
    EXPECT_EQ(moveTo(10), 0);
    EXPECT_EQ(moveTo(-100), 0);
    EXPECT_EQ(moveTo(30), 1);
}

TEST_F(TwoRectangles, ShapeCarriersCountPerShapeAndBodyCarriersPerBody) {
    // With the type on each rectangle instead of the body, each rectangle is a carrier.
    CallbackType rectCb{"rect"};
    // The floor body keeps its own type from SetUp, so the same move is counted both ways: two
    // rectangles met, one body met.
    for (Shape* s : floor.shapes())
        s->addType(rectCb);
    int rectBegins = 0;
    world.space.addBeginListener(sensorCb, rectCb, [&](const Contact&) { ++rectBegins; });
    world.space.addBeginListener(sensorCb, floorCb, [&](const Contact&) { ++begins; });
    moveTo(20);
    EXPECT_EQ(rectBegins, 2);
    EXPECT_EQ(begins, 1);
}

TEST_F(TwoRectangles, ABodyLeavesWithItsShapesSoItsOverlapsEnd) {
    world.space.addBeginListener(sensorCb, floorCb, [&](const Contact&) { ++begins; });
    EXPECT_EQ(moveTo(20), 1);
    // The probe is not moved while it is out, so only its removal can have ended the overlap. It
    // comes back at the same x of 20, and the begin has to be a new one.
    world.space.remove(probe);
    world.steps(2);
    world.space.add(probe);
    EXPECT_EQ(moveTo(20), 1) << "a body that left and came back meets the floor anew";
}

TEST(BeginListener, SensorsReportAgainstSensorsButSolidPairsDoNot) {
    CallbackType a{"a"}, b{"b"};
    struct Case {
        bool sensorA, sensorB;
        int begins;
    };
    for (const Case c :
         {Case{true, true, 1}, Case{true, false, 1}, Case{false, true, 1}, Case{false, false, 0}}) {
        // Without gravity the dynamic body stays where it is unless something pushes it. The boxes
        // cover x -5..5 and -1..9, so they overlap from the first step. The expected count is
        // still 1 after three steps, because staying in contact adds nothing.
        PhysicsTestWorld world{{0, 0}};
        Body& one = world.body(BodyType::Dynamic, {0, 0});
        Body& two = world.body(BodyType::Kinematic, {4, 0});
        world.box(one, 10, 10, {}, c.sensorA).addType(a);
        world.box(two, 10, 10, {}, c.sensorB).addType(b);
        int begins = 0;
        world.space.addBeginListener(a, b, [&](const Contact&) { ++begins; });
        world.steps(3);
        EXPECT_EQ(begins, c.begins) << c.sensorA << c.sensorB;
    }
}

TEST(BeginListener, UnionAndAnyBodySidesPickTheirCarriers) {
    PhysicsTestWorld world{{0, 0}};
    CallbackType hitCb{"hit"}, blockCb{"block"}, doorCb{"door"}, playerCb{"player"};
    Body& hit = world.body(BodyType::Kinematic, {0, 0});
    // This box is the one solid shape here and the others are sensors, so each pair it forms is a
    // sensor pair and can give a begin.
    world.box(hit, 10, 10).addType(hitCb);
    Body& block = world.body(BodyType::Static, {0, 0});
    block.addType(blockCb);
    world.box(block, 20, 20, {}, true);
    Body& door = world.body(BodyType::Kinematic, {0, 0});
    door.addType(doorCb);
    world.box(door, 10, 60, {}, true);
    Body& player = world.body(BodyType::Kinematic, {0, 0});
    player.addType(playerCb);
    world.box(player, 26, 34, {}, true);

    std::vector<Body*> unionHeard, anyHeard;
    world.space.addBeginListener(hitCb, blockCb | doorCb,
                                 [&](const Contact& c) { unionHeard.push_back(c.bodyB); });
    world.space.addBeginListener(hitCb, ListenerSide::anyBodyExcept({&playerCb}),
                                 [&](const Contact& c) { anyHeard.push_back(c.bodyB); });
    world.steps(2);
    EXPECT_EQ(unionHeard.size(), 2u);
    // The test leaves open which of the two bodies is heard first, so it searches the list instead
    // of comparing it in order.
    EXPECT_NE(std::find(unionHeard.begin(), unionHeard.end(), &block), unionHeard.end());
    EXPECT_NE(std::find(unionHeard.begin(), unionHeard.end(), &door), unionHeard.end());
    EXPECT_EQ(anyHeard.size(), 2u) << "any body but the player";
    EXPECT_EQ(std::find(anyHeard.begin(), anyHeard.end(), &player), anyHeard.end());
}

TEST(BeginListener, ListenersOfOneContactRunInRegistrationOrder) {
    PhysicsTestWorld world{{0, 0}};
    CallbackType a{"a"}, b{"b"};
    Body& one = world.body(BodyType::Kinematic, {0, 0});
    one.addType(a);
    world.box(one, 10, 10, {}, true);
    // The boxes overlap by 5 units in x but by the full 10 in y, so the normal lies along x.
    Body& two = world.body(BodyType::Kinematic, {5, 0});
    two.addType(b);
    world.box(two, 10, 10, {}, true);
    std::string order;
    world.space.addBeginListener(b, a, [&](const Contact& c) {
        order += "1";
        EXPECT_EQ(c.normal, (PhysicsVec{-1, 0})) << "from the first carrier to the second";
    });
    world.space.addBeginListener(a, b, [&](const Contact& c) {
        order += "2";
        EXPECT_EQ(c.normal, (PhysicsVec{1, 0}));
    });
    world.space.addBeginListener(ListenerSide::anyBody(), ListenerSide::anyBody(),
                                 [&](const Contact&) { order += "3"; });
    world.steps(1);
    EXPECT_EQ(order, "123")
        << "a side that matches both ways runs once when both sides are the same";
}

} // namespace
} // namespace skarnel
