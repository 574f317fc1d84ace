/*
 * Checks the listeners that run before a solid contact is resolved and whose answer decides
 * whether it takes effect in that step. The fixture lets a box settle on a floor, so a refused
 * contact shows up as one step of free fall in the box's velocity. Other tests record the contact
 * normal and the carriers a listener is given, covering both orders of its sides, equal sides and
 * excluded types. Unlike a begin, this call comes again in each step in which the pair still
 * touches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/PhysicsTestWorld.hpp"

namespace skarnel {
namespace {

using test::kGameGravity;
using test::kStep;
using test::PhysicsTestWorld;

// A dynamic 20 × 20 box resting on a static floor, settled for a second.
struct RestingBox : ::testing::Test {
    // Comes before floor and box because their initialisers use it.
    PhysicsTestWorld world;
    CallbackType boxCb{"box"};
    CallbackType floorCb{"floor"};
    Body& floor = world.body(BodyType::Static, {0, 100});
    Body& box = world.body(BodyType::Dynamic, {0, 80});
    int stepNumber = 0;

    void SetUp() override {
        floor.addType(floorCb);
        world.box(floor, 400, 20);
        box.addType(boxCb);
        box.setRotationLocked(true);
        world.box(box, 20, 20);
        // The box's underside starts level with the floor's top at y = 90. The second of steps
        // lets its velocity settle near zero, which the tests need when they compare it with one
        // step of gravity.
        world.steps(60);
    }
};

TEST_F(RestingBox, IgnoreLetsTheBoxFallThroughForThatStepOnly) {
    const double restY = box.position().y;
    ASSERT_NEAR(box.velocity().y, 0.0, 1e-3);
    // The answer depends on stepNumber, so each test step sets that number before it advances the
    // world.
    world.space.addPreCollisionListener(boxCb, floorCb, [&](const Contact&) {
        return stepNumber == 1 ? PreAnswer::Ignore : PreAnswer::Accept;
    });
    stepNumber = 1;
    world.steps(1);
    // One step of free fall adds 500 / 60, about 8.33 units per second. Had the floor held the
    // box, the velocity would have stayed near zero.
    EXPECT_NEAR(box.velocity().y, kGameGravity.y * kStep, 1e-6)
        << "nothing held the box in the ignored step";
    stepNumber = 2;
    world.steps(1);
    // A second step of free fall would bring the velocity to about 16.7, so a value below 8.33
    // means that the contact took effect again.
    EXPECT_LT(box.velocity().y, kGameGravity.y * kStep)
        << "the floor pushes again in the next step";
    world.steps(60);
    EXPECT_NEAR(box.position().y, restY, 0.5) << "and the box settles back on it";
}

TEST_F(RestingBox, AllMatchingListenersRunInOrderAndIgnoreWins) {
    std::string order;
    world.space.addPreCollisionListener(boxCb, floorCb, [&](const Contact&) {
        order += "a";
        return PreAnswer::Accept;
    });
    // The refusal comes from the middle listener on purpose. It must not keep the third from
    // running, and the third's Accept must not overrule it. The third also names its sides the
    // other way round, which changes neither the match nor its place in the order.
    world.space.addPreCollisionListener(ListenerSide::anyBody(), floorCb, [&](const Contact&) {
        order += "i";
        return PreAnswer::Ignore;
    });
    world.space.addPreCollisionListener(floorCb, ListenerSide::anyBody(), [&](const Contact&) {
        order += "b";
        return PreAnswer::Accept;
    });
    world.steps(1);
    EXPECT_EQ(order, "aib");
    EXPECT_NEAR(box.velocity().y, kGameGravity.y * kStep, 1e-6);
}

TEST_F(RestingBox, SensorPairsNeverReachPreCollisionListeners) {
    Body& sensorBody = world.body(BodyType::Kinematic, box.position());
    // The sensor covers y 65..95 around a box resting near y = 80, so it overlaps the floor by
    // about 5 units and carries the type the listener asks for. Being a sensor is the one thing
    // that keeps it from being reported.
    world.box(sensorBody, 30, 30, {}, true).addType(boxCb);
    int calls = 0;
    world.space.addPreCollisionListener(boxCb, floorCb, [&](const Contact& c) {
        ++calls;
        EXPECT_FALSE(c.shapeA->sensor());
        return PreAnswer::Accept;
    });
    world.steps(3);
    EXPECT_EQ(calls, 3) << "the solid box once per step, the sensor never";
}

struct NormalCase {
    double floorWidth; // units
    double boxWidth;   // units
    bool boxFirst;
    PhysicsVec normal;
};

TEST(ContactNormal, PointsFromTheFirstCarrierToTheSecondAndIsSnapped) {
    // The engine's own normal misses 1 by an ulp for some of these sizes (1680 and 2720 wide
    // floors under a 20-wide box, a 620 floor under a 24-wide one).
    const NormalCase cases[] = {
        // A floor run 85 tiles wide, the box above it: the floor is below (+y).
        {1700, 20, true, {0, 1}},   {1700, 20, false, {0, -1}}, {1680, 20, true, {0, 1}},
        {1680, 20, false, {0, -1}}, {2720, 20, true, {0, 1}},   {620, 24, true, {0, 1}},
    };
    for (const NormalCase& c : cases) {
        PhysicsTestWorld world;
        CallbackType boxCb{"box"}, floorCb{"floor"};
        // The floor covers x from 0 to its width and its top is at y = 100. The box starts 0.5
        // above it and 3 units off centre, and falls onto it in about three steps, so 30 steps
        // collect many contacts.
        Body& floor = world.body(BodyType::Static, {c.floorWidth / 2, 110});
        floor.addType(floorCb);
        world.box(floor, c.floorWidth, 20);
        Body& box =
            world.body(BodyType::Dynamic, {c.floorWidth / 2 + 3, 100 - c.boxWidth / 2 - 0.5});
        box.setRotationLocked(true);
        box.addType(boxCb);
        world.box(box, c.boxWidth, c.boxWidth);
        std::vector<PhysicsVec> normals;
        auto record = [&](const Contact& contact) {
            normals.push_back(contact.normal);
            return PreAnswer::Accept;
        };
        if (c.boxFirst)
            world.space.addPreCollisionListener(boxCb, floorCb, record);
        else
            world.space.addPreCollisionListener(floorCb, boxCb, record);
        world.steps(30);
        ASSERT_FALSE(normals.empty()) << c.floorWidth;
        for (const PhysicsVec& n : normals) {
            // The comparison is exact, so a normal that misses 1 by a rounding error fails here.
            // Listing the floor first flips the sign, because the normal then points up from floor
            // to box.
            EXPECT_EQ(n, c.normal) << c.floorWidth << " under " << c.boxWidth
                                   << (c.boxFirst ? ", box first" : ", floor first");
        }
    }
}

TEST(ContactNormal, IsHorizontalAgainstAWall) {
    PhysicsTestWorld world{{0, 0}};
    CallbackType boxCb{"box"}, wallCb{"wall"};
    Body& wall = world.body(BodyType::Static, {100, 0});
    wall.addType(wallCb);
    world.box(wall, 20, 400);
    Body& box = world.body(BodyType::Dynamic, {60, 0});
    box.setRotationLocked(true);
    box.addType(boxCb);
    world.box(box, 20, 20);
    // The box's right side is at x = 70 and the wall's face at x = 90. At 5 units per step the gap
    // closes in about 4 steps, well within the 20 below.
    box.setVelocity({300, 0});
    std::vector<PhysicsVec> normals;
    world.space.addPreCollisionListener(boxCb, wallCb, [&](const Contact& c) {
        normals.push_back(c.normal);
        return PreAnswer::Accept;
    });
    world.steps(20);
    ASSERT_FALSE(normals.empty());
    EXPECT_EQ(normals.front(), (PhysicsVec{1, 0}));
}

// Two enemies-like bodies that both carry the type of an asymmetric listener's first side:
// the listener runs once per orientation; a listener with equal sides runs once.
TEST(PreCollision, BothOrientationsRunForUnequalSidesOnceForEqualSides) {
    PhysicsTestWorld world{{0, 0}};
    CallbackType spiderCb{"spider"};
    Body& left = world.body(BodyType::Dynamic, {0, 0});
    Body& right = world.body(BodyType::Dynamic, {19, 0});
    for (Body* b : {&left, &right}) {
        b->addType(spiderCb);
        b->setRotationLocked(true);
        world.box(*b, 20, 20);
    }
    std::vector<std::pair<Body*, PhysicsVec>> anyCalls;
    int equalCalls = 0;
    // Either body can be the first side here, so this listener runs twice for the one pair.
    world.space.addPreCollisionListener(spiderCb, ListenerSide::anyBody(), [&](const Contact& c) {
        anyCalls.emplace_back(c.bodyA, c.normal);
        return PreAnswer::Accept;
    });
    world.space.addPreCollisionListener(spiderCb, spiderCb, [&](const Contact&) {
        ++equalCalls;
        return PreAnswer::Accept;
    });
    world.steps(1);
    ASSERT_EQ(anyCalls.size(), 2u);
    EXPECT_EQ(equalCalls, 1);
    EXPECT_NE(anyCalls[0].first, anyCalls[1].first);
    EXPECT_EQ(anyCalls[0].second, -anyCalls[1].second);
    for (const auto& [first, normal] : anyCalls) {
        // The order of the two calls is left open, so the expected sign is taken from the body
        // that came first: +x when left leads, -x when right does.
        EXPECT_EQ(normal, (PhysicsVec{first == &left ? 1.0 : -1.0, 0.0}));
    }
}

TEST(PreCollision, AnyBodyExceptSkipsTheExcludedTypes) {
    PhysicsTestWorld world{{0, 0}};
    CallbackType enemyShapeCb{"enemyShape"}, enemyCb{"enemy"}, playerBodyCb{"playerBody"};
    Body& enemy = world.body(BodyType::Dynamic, {0, 0});
    enemy.addType(enemyCb);
    // The enemy's shape alone carries this type, so contacts between the other bodies, such as the
    // corner where other meets the wall, never match the listener.
    world.box(enemy, 20, 20).addType(enemyShapeCb);
    Body& other = world.body(BodyType::Dynamic, {19, 0});
    other.addType(enemyCb);
    world.box(other, 20, 20);
    Body& player = world.body(BodyType::Dynamic, {-19, 0});
    player.addType(playerBodyCb);
    world.box(player, 20, 20);
    // Each of the three neighbours overlaps the enemy by 1 unit. The player and the other enemy
    // carry excluded types on their bodies, which leaves the untyped wall as the only one heard.
    Body& wall = world.body(BodyType::Static, {0, 19});
    world.box(wall, 20, 20);
    std::vector<Body*> heard;
    world.space.addPreCollisionListener(enemyShapeCb,
                                        ListenerSide::anyBodyExcept({&playerBodyCb, &enemyCb}),
                                        [&](const Contact& c) {
                                            heard.push_back(c.bodyB);
                                            return PreAnswer::Accept;
                                        });
    world.steps(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], &wall);
}

} // namespace
} // namespace skarnel
