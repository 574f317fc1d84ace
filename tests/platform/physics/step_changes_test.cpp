/*
 * Checks what becomes of bodies and shapes that listeners add, remove, attach or detach while a
 * step is running. In the fixture tests the changes are made inside world.steps(), where the
 * listener can assert what the space or body reports at once, and further steps then show when the
 * engine takes part. Callback types decide which pairs a listener hears. The last test works on a
 * bare Space instead, with bodies declared outside it, and follows them from one space to the
 * next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/physics/PhysicsTestWorld.hpp"

namespace skarnel {
namespace {

using test::PhysicsTestWorld;

// Changes made by listeners inside a step: the layer's state changes at once, the engine's
// right after the step.
struct StepChanges : ::testing::Test {
    // Zero gravity, so which shapes overlap depends on the positions a test sets and not on
    // falling.
    PhysicsTestWorld world{{0, 0}};
    CallbackType triggerCb{"trigger"};
    CallbackType targetCb{"target"};
    CallbackType dropCb{"drop"};
};

TEST_F(StepChanges, ABodySpawnedInsideAListenerJoinsAfterTheStep) {
    Body& trigger = world.body(BodyType::Kinematic, {0, 0});
    trigger.addType(triggerCb);
    world.box(trigger, 10, 10, {}, true);
    Body& target = world.body(BodyType::Kinematic, {5, 0});
    target.addType(targetCb);
    world.box(target, 10, 10, {}, true);
    // The false keeps drop out of the space until the listener adds it. It lies right on trigger,
    // so joining too early would show as a begin in step 1.
    Body& drop = world.body(BodyType::Kinematic, {0, 0}, false);
    drop.addType(dropCb);
    world.box(drop, 10, 10, {}, true);

    int step = 0;
    std::vector<int> dropBegins;
    world.space.addBeginListener(triggerCb, targetCb, [&](const Contact&) {
        world.space.add(drop);
        EXPECT_TRUE(world.space.contains(drop)) << "in the space at once";
        world.space.add(drop); // twice changes nothing
    });
    world.space.addBeginListener(dropCb, triggerCb,
                                 [&](const Contact&) { dropBegins.push_back(step); });
    step = 1;
    world.steps(1);
    EXPECT_TRUE(dropBegins.empty()) << "the spawned body takes no part in the step that spawned it";
    EXPECT_EQ(world.space.bodies().back(), &drop);
    step = 2;
    world.steps(1);
    EXPECT_EQ(dropBegins, std::vector<int>{2});
}

TEST_F(StepChanges, ADetachedShapeIsNotReportedAgainInThatStep) {
    // One hit box overlapping two targets: the first report takes the box off its body.
    Body& enemy = world.body(BodyType::Kinematic, {0, 0});
    // Spans x -10..10 and so overlaps both targets, at -13..-3 and 3..13. Both pairs are due in
    // the same step, and only the detach keeps the second from being reported.
    Shape& hitBox = world.box(enemy, 20, 20, {}, true);
    hitBox.addType(triggerCb);
    for (double x : {-8.0, 8.0}) {
        Body& t = world.body(BodyType::Kinematic, {x, 0});
        t.addType(targetCb);
        world.box(t, 10, 10, {}, true);
    }
    int reports = 0;
    world.space.addBeginListener(triggerCb, targetCb, [&](const Contact& c) {
        ++reports;
        EXPECT_EQ(c.shapeA->body(), &enemy);
        hitBox.detach();
        EXPECT_EQ(hitBox.body(), nullptr) << "off its body at once";
        EXPECT_TRUE(enemy.shapes().empty());
    });
    world.steps(1);
    EXPECT_EQ(reports, 1);
    world.steps(3);
    EXPECT_EQ(reports, 1) << "gone from the engine after the step";

    // The box overlaps both targets again, but the listener detaches it once more on the first
    // report, so the count rises by one and not by two.
    enemy.attach(hitBox);
    world.steps(1);
    EXPECT_EQ(reports, 2) << "attached again, it meets a target anew";
}

TEST_F(StepChanges, RemovingABodyInsideAListenerStopsItsPreCollisions) {
    Body& block = world.body(BodyType::Dynamic, {0, 0});
    block.addType(targetCb);
    world.box(block, 20, 20);
    // Spans x 9..29, one unit into the block's -10..10, so both of its boxes touch the block from
    // the first step.
    Body& pusher = world.body(BodyType::Dynamic, {19, 0});
    pusher.addType(triggerCb);
    world.box(pusher, 20, 20);
    world.box(pusher, 20, 20, {0, 2}); // a second solid shape touching the block
    int calls = 0;
    world.space.addPreCollisionListener(triggerCb, targetCb, [&](const Contact&) {
        ++calls;
        world.space.remove(block);
        world.space.remove(block); // twice changes nothing
        return PreAnswer::Accept;
    });
    world.steps(1);
    EXPECT_EQ(calls, 1) << "the second shape pair of the removed body is not reported";
    EXPECT_FALSE(world.space.contains(block));
    world.steps(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(StepChanges, AddsAndRemovesAreIdempotentInAndOutOfAStep) {
    Body& a = world.body(BodyType::Dynamic, {0, 0});
    Body& b = world.body(BodyType::Dynamic, {100, 0}, false);
    world.box(a, 10, 10);
    // a is already in the space and b never joined, so neither call may change anything.
    world.space.add(a);
    world.space.remove(b);
    EXPECT_EQ(world.space.bodies(), std::vector<Body*>{&a});
    EXPECT_EQ(b.space(), nullptr);
    world.steps(1);

    // Inside a step: remove then add again, and add then remove.
    Body& trigger = world.body(BodyType::Kinematic, {0, 0});
    trigger.addType(triggerCb);
    world.box(trigger, 20, 20, {}, true);
    a.addType(targetCb);
    world.space.addBeginListener(triggerCb, targetCb, [&](const Contact&) {
        world.space.remove(a);
        world.space.add(a);
        world.space.add(b);
        world.space.remove(b);
        world.space.remove(b);
    });
    world.steps(1);
    EXPECT_TRUE(world.space.contains(a));
    EXPECT_FALSE(world.space.contains(b));
    // a was listed before trigger; removing and adding it moved it to the back. The outer
    // parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(world.space.bodies(), (std::vector<Body*>{&trigger, &a}));
    world.steps(1);
}

TEST_F(StepChanges, AShapeMovesBetweenBodiesInsideAStep) {
    Body& from = world.body(BodyType::Kinematic, {0, 0});
    Body& to = world.body(BodyType::Kinematic, {200, 0});
    Shape& moving = world.box(from, 10, 10, {}, true);
    moving.addType(triggerCb);
    Body& here = world.body(BodyType::Kinematic, {0, 0});
    here.addType(targetCb);
    world.box(here, 10, 10, {}, true);
    Body& there = world.body(BodyType::Kinematic, {200, 0});
    there.addType(dropCb);
    world.box(there, 10, 10, {}, true);
    int hereBegins = 0, thereBegins = 0;
    world.space.addBeginListener(triggerCb, targetCb, [&](const Contact&) {
        ++hereBegins;
        // No detach comes first: attach takes the shape off its old body itself, as the two checks
        // below show.
        to.attach(moving);
        EXPECT_EQ(moving.body(), &to);
        EXPECT_TRUE(from.shapes().empty());
    });
    world.space.addBeginListener(triggerCb, dropCb, [&](const Contact&) { ++thereBegins; });
    world.steps(1);
    EXPECT_EQ(hereBegins, 1);
    EXPECT_EQ(thereBegins, 0);
    world.steps(1);
    EXPECT_EQ(thereBegins, 1) << "on its new body from the next step";
    EXPECT_EQ(hereBegins, 1);
}

TEST_F(StepChanges, AListenerThatThrowsSurfacesAfterTheStep) {
    Body& a = world.body(BodyType::Kinematic, {0, 0});
    a.addType(triggerCb);
    world.box(a, 10, 10, {}, true);
    Body& b = world.body(BodyType::Kinematic, {0, 0});
    b.addType(targetCb);
    world.box(b, 10, 10, {}, true);
    Body& late = world.body(BodyType::Kinematic, {0, 0}, false);
    world.space.addBeginListener(triggerCb, targetCb, [&](const Contact&) {
        // Queued before the throw, to show that an exception does not lose pending changes.
        world.space.add(late);
        throw std::runtime_error("listener failed");
    });
    EXPECT_THROW(world.steps(1), std::runtime_error);
    EXPECT_FALSE(world.space.stepping());
    // Not wrapped in EXPECT_THROW: a and b still overlap, and hearing their begin a second time
    // would throw out of the test.
    world.steps(1); // the queued add was applied: the space is usable
    EXPECT_TRUE(world.space.contains(late));
}

} // namespace
} // namespace skarnel

namespace skarnel {
namespace {

// Pooled objects live for the whole run while each play screen has its own space.
TEST(SpaceLifetime, BodiesOutliveTheirSpaceAndJoinTheNextOne) {
    CallbackType sensorCb{"sensor"}, targetCb{"target"};
    Body walker{BodyType::Dynamic};
    Shape sensor{Shape::Box{10, 10}};
    sensor.setSensor(true);
    sensor.addType(sensorCb);
    walker.attach(sensor);
    Body door{BodyType::Kinematic};
    // Here the type is on the body, while the walker's is on its shape; the listener has to match
    // both.
    door.addType(targetCb);
    Shape doorBox{Shape::Box{10, 60}};
    doorBox.setSensor(true);
    door.attach(doorBox);
    for (int screen = 0; screen < 2; ++screen) {
        // Destroyed at the end of each pass with both bodies still inside, so the second pass also
        // shows that they were let go.
        Space space{{0, 0}};
        space.add(walker);
        space.add(door);
        int begins = 0;
        space.addBeginListener(sensorCb, targetCb, [&](const Contact&) { ++begins; });
        space.step(1.0 / 60);
        // The same pair already began in the previous space, so no contact state may travel with
        // the bodies.
        EXPECT_EQ(begins, 1) << "screen " << screen;
    }
    EXPECT_EQ(walker.space(), nullptr);
    EXPECT_EQ(sensor.body(), &walker) << "shapes stay on their bodies";
    // Declared last, so it is destroyed before the bodies and shapes it refers to.
    Space next;
    next.add(walker);
    EXPECT_EQ(next.bodies(), std::vector<Body*>{&walker});
}

} // namespace
} // namespace skarnel
