/*
 * Checks how a body moves and what state it keeps. The mass tests compare falls, drifts and hits
 * with closed formulas or simple outcomes, and the motion test relies on friction to stop a
 * sliding box. The state tests write position, velocity and rotation outside a space, move a
 * static body inside one, and attach and detach shapes. Where the effect of a change can't be read
 * back directly, a begin listener shows that the shapes really followed their body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/physics/PhysicsTestWorld.hpp"

namespace skarnel {
namespace {

using test::kGameGravity;
using test::kStep;
using test::PhysicsTestWorld;

struct FallCase {
    double mass;
    double gravityMass; // negative: left at its default
    double scale;       // expected share of the space's gravity
};

TEST(BodyMassModel, GravityPullsByGravityMassOverMass) {
    // The expected scale is gravityMass / mass, for example 1 / 2 = 0.5. A gravity mass left at
    // its default follows the mass, so a body of mass 8 still falls at the full rate.
    const FallCase cases[] = {
        {1, -1, 1},  {1, 1, 1},  {1, 0, 0},           {1, 0.5, 0.5},
        {2, 1, 0.5}, {8, -1, 1}, {1, 0.0115, 0.0115},
    };
    for (const FallCase& c : cases) {
        PhysicsTestWorld world;
        Body& body = world.body(BodyType::Dynamic, {0, 0});
        world.box(body, 8, 1);
        body.setMass(c.mass);
        if (c.gravityMass >= 0) body.setGravityMass(c.gravityMass);
        EXPECT_DOUBLE_EQ(body.gravityScale(), c.scale);
        // With scale 1, 60 steps give v = 60 · 500 / 60 = 500 and y = 500 / 3600 · 1830, about
        // 254.17. The n(n+1)/2 form holds only if velocity is updated before position in each
        // step; the other order would give n(n-1)/2.
        world.steps(60);
        // After n steps from rest: v = n·g·dt, y = g·dt²·n(n+1)/2 (a step accelerates, then moves).
        EXPECT_NEAR(body.velocity().y, c.scale * kGameGravity.y, 1e-9)
            << c.mass << " " << c.gravityMass;
        EXPECT_NEAR(body.position().y, c.scale * kGameGravity.y * kStep * kStep * 60 * 61 / 2,
                    1e-9);
        EXPECT_EQ(body.position().x, 0.0);
    }
}

TEST(BodyMassModel, KinematicAndStaticBodiesIgnoreGravityAndMoveByVelocity) {
    PhysicsTestWorld world;
    Body& kinematic = world.body(BodyType::Kinematic, {0, 0});
    world.box(kinematic, 10, 10, {}, true);
    // 60 units per second over 60 steps of 1/60 s gives the expected 60 units.
    kinematic.setVelocity({60, 0});
    Body& ground = world.body(BodyType::Static, {0, 300});
    world.box(ground, 100, 10);
    world.steps(60);
    EXPECT_NEAR(kinematic.position().x, 60, 1e-9);
    EXPECT_EQ(kinematic.position().y, 0.0);
    EXPECT_EQ(ground.position(), (PhysicsVec{0, 300}));
    EXPECT_TRUE(std::isinf(kinematic.mass()));
}

TEST(BodyMassModel, RotationLockKeepsAnOffCentreHitFromTurningTheBody) {
    for (const bool locked : {true, false}) {
        PhysicsTestWorld world{{0, 0}};
        Body& wall = world.body(BodyType::Static, {40, 0});
        world.box(wall, 20, 200);
        Body& box = world.body(BodyType::Dynamic, {0, 0});
        box.setRotationLocked(locked);
        world.box(box, 20, 20, {0, 8}); // the box hangs below the body's centre
        // The wall's face is at x = 30 and the box's right side starts at x = 10. At 200 units per
        // second the gap of 20 closes in about 6 steps, so 30 steps leave time for the hit to turn
        // an unlocked body.
        box.setVelocity({200, 0});
        box.setAngularVelocity(0);
        world.steps(30);
        if (locked)
            EXPECT_EQ(box.rotation(), 0.0);
        else
            EXPECT_NE(box.rotation(), 0.0);
    }
}

TEST(BodyMotion, AThrownBoxComesToRestOnAFloorWithTheDefaultMaterial) {
    struct Case {
        Material material;
        bool rests;
    };
    for (const Case c : {Case{Material{}, true}, Case{Material::frictionless(), false}}) {
        PhysicsTestWorld world;
        Body& floor = world.body(BodyType::Static, {0, 110});
        world.box(floor, 2000, 20);
        Body& box = world.body(BodyType::Dynamic, {0, 90});
        box.setRotationLocked(true);
        world.box(box, 10, 10).setMaterial(c.material);
        // The box starts 5 units above the floor's top at y = 100 and falls that far in about 8
        // steps, so it has landed before it is thrown sideways.
        world.steps(10);
        box.setVelocity({70, 0});
        // Rotation is locked, so the box can only slide. The floor keeps the default material in
        // both cases, so a frictionless box alone is enough to keep the pair sliding.
        world.steps(60);
        EXPECT_EQ(isStill(box.velocity().x), c.rests) << box.velocity().x;
        EXPECT_TRUE(isStill(box.velocity().y) || std::abs(box.velocity().y) < 1e-3);
    }
    EXPECT_EQ(Shape(Shape::Circle{5}).material(), (Material{0.0, 1.0}));
}

TEST(BodyState, PositionVelocityAndRotationWriteAlsoOutsideASpace) {
    Body body;
    body.setPosition({12.5, -40});
    body.setVelocity({3, 4});
    body.setRotation(std::numbers::pi / 2);
    EXPECT_EQ(body.position(), (PhysicsVec{12.5, -40}));
    EXPECT_EQ(body.velocity(), (PhysicsVec{3, 4}));
    EXPECT_DOUBLE_EQ(body.rotation(), std::numbers::pi / 2);
    EXPECT_EQ(body.space(), nullptr);

    // The shapes follow the body's rotation once it joins: a 40 × 2 bar turned a quarter
    // stands upright and is hit by a probe straight below its centre.
    PhysicsTestWorld world{{0, 0}};
    Body& bar = world.body(BodyType::Kinematic, {0, 0}, false);
    world.box(bar, 40, 2, {}, true);
    // Turned before it joins the space, the bar covers y -20..20 and the probe covers y 14..16.
    // Had the rotation been lost on joining, the bar would cover only y -1..1 and no begin would
    // come.
    bar.setRotation(std::numbers::pi / 2);
    world.space.add(bar);
    Body& probe = world.body(BodyType::Kinematic, {0, 15});
    world.box(probe, 2, 2, {}, true);
    int begins = 0;
    world.space.addBeginListener(ListenerSide::anyBody(), ListenerSide::anyBody(),
                                 [&](const Contact&) { ++begins; });
    world.steps(1);
    EXPECT_EQ(begins, 1);
}

TEST(BodyState, AStaticBodyMovedInsideTheSpaceTakesItsShapesAlong) {
    PhysicsTestWorld world{{0, 0}};
    Body& block = world.body(BodyType::Static, {0, 0});
    world.box(block, 20, 20);
    Body& probe = world.body(BodyType::Kinematic, {200, 0});
    world.box(probe, 4, 4, {}, true);
    std::vector<std::uint64_t> beginSteps;
    world.space.addBeginListener(
        ListenerSide::anyBody(), ListenerSide::anyBody(),
        [&](const Contact&) { beginSteps.push_back(world.space.stepCount()); });
    world.steps(1);
    EXPECT_TRUE(beginSteps.empty());
    // The block lands on the probe between two steps, and the overlap is found in the next one.
    // stepCount already reads 2 inside the listener of that second step.
    block.setPosition({200, 0});
    world.steps(1);
    EXPECT_EQ(beginSteps, std::vector<std::uint64_t>{2});
}

// The id lets the test see that parentAs reaches the derived object and not just a non-null
// pointer.
struct Owner final : BodyParent {
    int id = 7;
};

TEST(BodyState, UserDataCarriesParentGraphicAndItsUpdate) {
    PhysicsTestWorld world;
    Owner owner;
    Body& a = world.body(BodyType::Dynamic, {0, 0});
    Body& b = world.body(BodyType::Static, {0, 100});
    Body& c = world.body(BodyType::Kinematic, {0, 0});
    a.userData().parent = &owner;
    std::vector<Body*> updated;
    for (Body* body : {&a, &c}) {
        body->userData().graphicUpdate = [&](Body& moved) { updated.push_back(&moved); };
    }
    EXPECT_EQ(a.userData().parentAs<Owner>()->id, 7);
    EXPECT_EQ(b.userData().parentAs<Owner>(), nullptr);
    EXPECT_EQ(b.userData().graphic, nullptr);

    // Adding again puts a at the end of the list, so the visit below runs b, c, a.
    world.space.remove(a);
    world.space.add(a);
    EXPECT_EQ(world.space.bodies(), (std::vector<Body*>{&b, &c, &a})) << "the order of adding";
    world.space.forEachBody([&](Body& body) {
        // b is visited first and takes c out before its turn. c has a graphicUpdate too, so its
        // absence from the updated list shows that it was skipped.
        if (&body == &b) world.space.remove(c); // removed while visiting: skipped
        if (body.userData().graphicUpdate) body.userData().graphicUpdate(body);
    });
    EXPECT_EQ(updated, std::vector<Body*>{&a});
}

TEST(BodyState, ShapesAttachAndDetachAtAnyTime) {
    Body first;
    Body second;
    Shape box{Shape::Box{10, 4, {1, 2}}};
    first.attach(box);
    EXPECT_EQ(box.body(), &first);
    // Attaching to a second body takes the shape away from the first, as a shape has at most one
    // body.
    second.attach(box);
    EXPECT_EQ(box.body(), &second);
    EXPECT_TRUE(first.shapes().empty());
    first.detach(box); // not its shape: nothing
    EXPECT_EQ(box.body(), &second);
    box.detach();
    EXPECT_EQ(box.body(), nullptr);
    EXPECT_TRUE(second.shapes().empty());
    EXPECT_DOUBLE_EQ(box.area(), 40);
    {
        // The body does not own the shape. When the scope ends, the shape must take itself off the
        // body's list, or the body would keep a dangling pointer.
        Shape temporary{Shape::Circle{3}};
        first.attach(temporary);
    }
    EXPECT_TRUE(first.shapes().empty()) << "a destroyed shape leaves its body";
}

} // namespace
} // namespace skarnel
