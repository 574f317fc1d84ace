#include "OneRoom.hpp"
#include "Traversal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skarnel::world {
namespace {

bool chestReached(const Document& doc, unsigned abilities) {
    const Traversal t(doc);
    const ObjectRow& chest = doc.levels[0].items.at(0);
    return t.touches(t.reach(abilities), 0, chest.x, chest.y);
}

TEST(Traversal, EachJumpClimbsAsHighAsItShould) {
    struct Case {
        int height;
        unsigned abilities;
        bool reached;
    };
    const Case cases[] = {
        {1, 0, true},
        {2, 0, false}, // the plain jump: about 30 units
        {3, High, true},
        {4, High, false}, // the high jump: about 70 units
        {6, High | Double, true},
        {7, High | Double, false}, // two jumps: about 140 units
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chestReached(oneRoom(ledge(c.height)), c.abilities), c.reached)
            << "ledge " << c.height << " with " << abilityText(c.abilities);
    }
}

TEST(Traversal, CrackedBricksOpenOnlyToBombArrows) {
    // A wall of cracked bricks from the floor to the ceiling, the chest behind it.
    std::vector<std::string> above(18, "..............B.........");
    above.back()[18] = 'h';
    const Document doc = oneRoom(above);
    EXPECT_FALSE(chestReached(doc, High | Double));
    EXPECT_TRUE(chestReached(doc, Bombs));
}

TEST(Traversal, SwitchBlocksAreNeverCountedAsFloors) {
    // The only way up to the chest is a bridge of switch blocks.
    const Document doc = oneRoom({
        ".....h..................",
        "....####................",
        "........SSSSSSS.........",
        "................####....",
        "................####....",
        "................####....",
    });
    EXPECT_FALSE(chestReached(doc, High));
}

TEST(Traversal, GapsAreJumpedOnlyAsFarAsTheJumpCarries) {
    // The floor under the new-game spot ends at column 15; past a pit `gap` tiles wide, too
    // deep to climb out of, the floor goes on with the chest. A plain jump carries about 84
    // units on the level and a high jump about 127; the walk counts less than that. Jumping
    // straight up from the edge and steering from the top, the high jump's feet are 12 units
    // under the far floor when his body meets its edge across four tiles.
    struct Case {
        int gap;
        unsigned abilities;
        bool reached;
    };
    const Case cases[] = {{2, 0, true}, {6, 0, false}, {3, High, true}, {4, High, false}};
    for (const Case& c : cases) {
        std::string floorRow(24, '#');
        for (int k = 0; k < c.gap; ++k)
            floorRow[static_cast<std::size_t>(16 + k)] = '.';
        std::vector<std::string> rows(24, std::string(24, '.'));
        for (int r = 1; r < 6; ++r)
            rows[static_cast<std::size_t>(23 - r)] = floorRow;
        rows[23] = std::string(24, '#');
        rows[17][22] = 'h';
        EXPECT_EQ(chestReached(roomOf(rows), c.abilities), c.reached)
            << "gap " << c.gap << " with " << abilityText(c.abilities);
    }
}

// A ledge over the whole floor but for a shaft in its first two columns: the only take-off up
// the shaft is the spot beside the wall, and a jump there from a doorway touches the door and
// leaves the room, so with a door in that wall the chest on the ledge is out of reach.
TEST(Traversal, NoJumpIsTakenInADoorway) {
    const std::vector<std::string> shaft = {
        "..........h.............", //
        "..######################", //
        "........................", //
        "........................", //
    };
    for (const bool door : {false, true}) {
        std::vector<std::string> rows = shaft;
        rows.push_back(door ? "D......................." : "........................");
        EXPECT_EQ(chestReached(oneRoom(rows), High | Double), !door) << "door " << door;
    }
}
} // namespace
} // namespace skarnel::world
