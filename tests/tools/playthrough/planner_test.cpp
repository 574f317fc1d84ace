#include "../world/OneRoom.hpp"
#include "Planner.hpp"
#include "Tables.hpp"
#include "Traversal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace skarnel::playthrough {
namespace {

using world::Document;

// A chest on a ledge `height` tiles above the floor of the walk tests' room.
Document ledgeRoom(int height) { return world::oneRoom(world::ledge(height)); }

std::optional<Planner::Route> toChest(const Document& doc, unsigned abilities) {
    const Planner p(doc);
    const world::ObjectRow& chest = doc.levels[0].items.at(0);
    const Node start{0, (world::kNewGameX - world::kTile) / world::kTile,
                     -(world::kNewGameY + 18) / world::kTile};
    return p.route(start, {p.touchSpots(0, chest.x, chest.y, abilities)}, abilities, true);
}

// The planner finds a route exactly where the validator's walk reaches, and its last move up
// is a jump of the kind the boots allow.
TEST(Planner, RoutesWhereTheWalkReachesWithTheJumpItNeeds) {
    struct Case {
        int height;
        unsigned abilities;
        bool reached;
        bool airJump;
    };
    const Case cases[] = {
        {1, 0, true, false},
        {2, 0, false, false},
        {3, world::High, true, false},
        {4, world::High, false, false},
        {6, world::High | world::Double, true, true},
    };
    for (const Case& c : cases) {
        const Document doc = ledgeRoom(c.height);
        const world::Traversal t(doc);
        const world::ObjectRow& chest = doc.levels[0].items.at(0);
        ASSERT_EQ(t.touches(t.reach(c.abilities), 0, chest.x, chest.y), c.reached)
            << "ledge " << c.height;
        const auto route = toChest(doc, c.abilities);
        ASSERT_EQ(route.has_value(), c.reached) << "ledge " << c.height;
        if (!route) continue;
        const auto jump = std::find_if(route->moves.rbegin(), route->moves.rend(),
                                       [](const Move& m) { return m.kind == Move::Kind::Jump; });
        ASSERT_NE(jump, route->moves.rend()) << "ledge " << c.height;
        EXPECT_EQ(jump->secondAt >= 0, c.airJump) << "ledge " << c.height;
        // Each move starts where the one before it ended.
        const Planner p(doc);
        Node at{0, (world::kNewGameX - world::kTile) / world::kTile,
                -(world::kNewGameY + 18) / world::kTile};
        for (const Move& m : route->moves) {
            const auto next = p.moves(at, c.abilities);
            EXPECT_TRUE(std::any_of(next.begin(), next.end(), [&](const Move& n) {
                return n.to == m.to && n.kind == m.kind;
            }));
            at = m.to;
        }
    }
}

// Of several goals the first one in the list that can be reached wins over a nearer later one.
TEST(Planner, TheFirstReachableGoalWinsOverANearerOne) {
    const Document doc = ledgeRoom(3);
    const Planner p(doc);
    const Node start{0, 10, 6};
    const std::vector<std::vector<Node>> goals = {
        {{0, 20, 9}}, // on the ledge: out of reach with the plain jump
        {{0, 2, 6}},  // far along the floor
        {{0, 11, 6}}, // one step away
    };
    auto plain = p.route(start, goals, 0, true);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->goal, 1);
    auto high = p.route(start, goals, world::High, true);
    ASSERT_TRUE(high.has_value());
    EXPECT_EQ(high->goal, 0);
    auto nearest = p.route(start, goals, 0, false);
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(nearest->goal, 2);
}

} // namespace
} // namespace skarnel::playthrough
