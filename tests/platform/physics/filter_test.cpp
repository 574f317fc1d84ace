#include <gtest/gtest.h>

#include <string>

#include "platform/physics/PhysicsTestWorld.hpp"

namespace skarnel {
namespace {

using test::PhysicsTestWorld;

// The game's filter values: group bits 1 the player, 2 the world's solids and the enemies'
// hit boxes, 4 the pickups and the chest and pot sensors, 8 the bosses' second shapes.
struct ShapeKind {
    const char* name;
    bool sensor;
    CollisionFilter filter;
};
constexpr CollisionBits kAll = kAllCollisionBits;
constexpr ShapeKind kPlayerBox{"player box", false, {1, 2}};
constexpr ShapeKind kPlayerSensor{"player sensor", true, {}};
constexpr ShapeKind kEnemyBox{"enemy box", false, {2, 1 | 2}};
constexpr ShapeKind kBossSecond{"boss second shape", false, {8, 2}};
constexpr ShapeKind kRoomRect{"room rectangle", false, {2, kAll}};
constexpr ShapeKind kEnemyBlock{"enemy block", true, {2, kAll}};
constexpr ShapeKind kPickup{"heart", false, {4, 1 | 2}};
constexpr ShapeKind kChest{"chest", true, {4, 1}};
constexpr ShapeKind kDoor{"door", true, {}};
constexpr ShapeKind kArrow{"arrow", true, {1, kAll & ~CollisionBits{8}}};
constexpr ShapeKind kBlast{"bomb blast", true, {}};
constexpr ShapeKind kEnemyShot{"enemy shot", true, {}};

struct PairCase {
    ShapeKind a;
    ShapeKind b;
    bool meet;
};

// Overlaps two 10 × 10 shapes by 6 units for three steps and tells whether the pair met:
// solid pairs through a pre-collision listener and a push, sensor pairs through a begin.
bool meet(const PairCase& c, std::string& detail) {
    PhysicsTestWorld world{{0, 0}};
    Body& first = world.body(BodyType::Dynamic, {0, 0});
    first.setRotationLocked(true);
    Body& second =
        world.body(c.b.name == kRoomRect.name ? BodyType::Static : BodyType::Kinematic, {4, 0});
    for (auto [body, kind] : {std::pair{&first, c.a}, std::pair{&second, c.b}}) {
        Shape& s = world.box(*body, 10, 10, {}, kind.sensor);
        s.setFilter(kind.filter);
    }
    int pre = 0, begin = 0;
    world.space.addPreCollisionListener(ListenerSide::anyBody(), ListenerSide::anyBody(),
                                        [&](const Contact&) {
                                            ++pre;
                                            return PreAnswer::Accept;
                                        });
    world.space.addBeginListener(ListenerSide::anyBody(), ListenerSide::anyBody(),
                                 [&](const Contact&) { ++begin; });
    world.steps(3);
    const bool pushed = first.position().x < 0;
    detail = std::string(c.a.name) + " / " + c.b.name;
    if (c.a.sensor || c.b.sensor) {
        EXPECT_EQ(pre, 0) << detail;
        EXPECT_FALSE(pushed) << detail << ": sensors never push";
        return begin > 0;
    }
    EXPECT_EQ(begin, 0) << detail;
    EXPECT_EQ(pre > 0, pushed) << detail << ": a solid pair that meets pushes";
    return pre > 0;
}

TEST(CollisionFilters, TheGamesPairsMeetOrNotAsTheFilterTableSays) {
    const PairCase cases[] = {
        // Solid pairs that collide.
        {kPlayerBox, kRoomRect, true},
        {kPlayerBox, kEnemyBox, true},
        {kEnemyBox, kRoomRect, true},
        {kEnemyBox, kEnemyBox, true},
        {kPickup, kRoomRect, true},
        {kBossSecond, kRoomRect, true},
        // Solid pairs that pass through each other.
        {kPickup, kPlayerBox, false},
        {kPickup, kEnemyBox, false},
        {kBossSecond, kPlayerBox, false},
        {kBossSecond, kEnemyBox, false},
        {kPlayerBox, kPlayerBox, false},
        // Every sensor pair that a listener of the game names is reported.
        {kPlayerSensor, kDoor, true},
        {kPlayerSensor, kEnemyBox, true},
        {kPlayerSensor, kEnemyShot, true},
        {kPlayerSensor, kPickup, true},
        {kPlayerSensor, kChest, true},
        {kArrow, kEnemyBox, true},
        {kArrow, kRoomRect, true},
        {kArrow, kDoor, true},
        {kBlast, kEnemyBox, true},
        {kEnemyBox, kEnemyBlock, true},
        {kEnemyShot, kRoomRect, true},
        // Sensor pairs kept apart by their filters.
        {kArrow, kBossSecond, false},
        {kChest, kEnemyBox, false},
    };
    for (const PairCase& c : cases) {
        std::string detail;
        EXPECT_EQ(meet(c, detail), c.meet) << detail;
        EXPECT_EQ(c.a.filter.admits(c.b.filter), c.meet) << detail;
    }
}

TEST(CollisionFilters, DefaultIsGroupOneAndEveryMaskBit) {
    const Shape box{Shape::Box{4, 4}};
    EXPECT_EQ(box.filter(), (CollisionFilter{1, kAllCollisionBits}));
}

} // namespace
} // namespace skarnel
