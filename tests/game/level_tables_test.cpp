/*
 * Feeds small level documents to readLevelDocument and compares the tables that come out: room
 * rows, linked doors and container slots, then the number parsing on its own. Several inputs list
 * rooms or children out of order, so the comparisons also pin down the order in which the tables
 * are filled.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "code/LevelTables.hpp"

namespace skarnel {
namespace {

// A failed parse is recorded with EXPECT because a gtest ASSERT returns without a value and so
// needs a void function. The document is destroyed on return while the tables live on in the
// caller.
LevelTables read(const char* xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml));
    LevelTables t;
    readLevelDocument(doc.document_element(), t);
    return t;
}

TEST(LevelTables, RoomsByNumberAndRowsByKind) {
    const LevelTables t = read(R"(<levels numLevels="2">
        <level number="1" x="480" y="0" width="24" height="14" background="2">
          <door x="30" y="-40"/>
          <doodad type="torch" x="5" y="6"/>
          <enemy type="Skeleton" x="100" y="-20"/>
          <block type="oneSide" x="0" y="0" rotation="90" tile="11"/>
          <enemyBlock x="3" y="1"/>
          <item type="Pot" x="1" y="2"/>
          <block type="noEdge" x="1" y="0" rotation="0" tile="11"/>
        </level>
        <level number="0" x="0" y="0" width="24" height="14" background="1"/>
        <level number="1" x="999" y="0" width="1" height="1" background="9"/>
      </levels>)");
    ASSERT_EQ(t.levelArray.size(), 2u);
    EXPECT_EQ(t.levelArray[0][0], (LevelRow{"0", "0", "24", "14", "1"}));
    const auto& r = t.levelArray[1];
    // One header and seven children. Rows are grouped by kind and keep document order within a
    // kind: the noEdge block is written last yet stands right after the first block. A door row
    // also carries its room number, which the door element does not state.
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0], (LevelRow{"480", "0", "24", "14", "2"})); // the first room 1 wins
    EXPECT_EQ(r[1], (LevelRow{"block", "oneSide", "0", "0", "90", "11"}));
    EXPECT_EQ(r[2][1], "noEdge");
    EXPECT_EQ(r[3], (LevelRow{"enemyBlock", "3", "1"}));
    EXPECT_EQ(r[4], (LevelRow{"enemy", "Skeleton", "100", "-20"}));
    EXPECT_EQ(r[5], (LevelRow{"item", "Pot", "1", "2"}));
    EXPECT_EQ(r[6], (LevelRow{"door", "1", "30", "-40"}));
    EXPECT_EQ(r[7], (LevelRow{"doodad", "torch", "5", "6"}));
}

// Doors are compared after adding their room's position: 450 in room 0 and 480 + 30 = 510 in room
// 1 are 60 apart, both at height -40. Rooms 2 and 3 give -200 - 60 and -220 - 40, both -260. A
// link is listed once from each side, with room-relative coordinates.
TEST(LevelTables, DoorsPairAtSixtyUnitsAndTheSameHeight) {
    const LevelTables t = read(R"(<levels numLevels="4">
        <level number="0" x="0" y="0"><door x="450" y="-40"/><door x="100" y="-100"/></level>
        <level number="1" x="480" y="0"><door x="30" y="-40"/><door x="200" y="-40"/></level>
        <level number="2" x="0" y="-200"><door x="161" y="100"/><door x="740" y="150"/>
          <door x="300" y="-60"/></level>
        <level number="3" x="0" y="-220"><door x="360" y="-40"/></level>
      </levels>)");
    // (100, -100) and (161, -100) stand 61 apart; (680, -40) and (740, -50) are 60 apart
    // at different heights: neither pair is linked.
    const std::vector<std::array<int, 6>> expected = {
        {0, 450, -40, 1, 30, -40},
        {1, 30, -40, 0, 450, -40},
        {2, 300, -60, 3, 360, -40},
        {3, 360, -40, 2, 300, -60},
    };
    EXPECT_EQ(t.doorArray, expected);
}

TEST(LevelTables, ChestSlotsFollowRoomNumbersAndStopAtTheRecordLength) {
    std::string xml = R"(<levels numLevels="8">
        <level number="7"><item type="HeartContainer" x="7" y="-7"/></level>
        <level number="3"><item type="HeartContainer" x="3" y="-3"/></level>
        <level number="0"><item type="HeartContainer" x="0" y="0"/>)";
    for (int i = 0; i < 15; ++i) {
        xml += R"(<item type="QuiverContainer" x=")" + std::to_string(i) + R"(" y="1"/>)";
    }
    xml += "</level></levels>";
    const LevelTables t = read(xml.c_str());
    ASSERT_EQ(t.heartArray.size(), 3u);
    // The input sets each x to its room's number, so this first entry shows the slot order: rooms
    // 0, 3, 7, although the document lists 7, 3, 0.
    EXPECT_EQ(t.heartArray[0][0], "0");
    EXPECT_EQ(t.heartArray[1][0], "3");
    EXPECT_EQ(t.heartArray[2][0], "7");
    ASSERT_EQ(t.quiverArray.size(), kQuiverSlots);
    // The x values count up from 0, so a last slot of 12 means the first thirteen were kept and
    // the final two got none.
    EXPECT_EQ(t.quiverArray.back()[0], "12");
    EXPECT_EQ(t.levelArray[0].size(), 1u + 1u + 15u); // every item keeps its row
}

TEST(LevelTables, TolerantNumbersAndCounts) {
    const std::pair<const char*, double> numbers[] = {
        {"12", 12}, {" -40 ", -40}, {"2.75", 2.75}, {"+3", 3},   {"", 0},
        {"abc", 0}, {"1e3", 0},     {"inf", 0},     {"12px", 0}, {"-0.5", -0.5},
    };
    for (const auto& [text, value] : numbers)
        EXPECT_DOUBLE_EQ(levelNumber(text), value) << text;
    // Fractions are cut toward zero on both sides; rounding down would give -8 here.
    EXPECT_EQ(levelInt("-7.9"), -7);
    EXPECT_EQ(levelInt("7.9"), 7);

    // A room count that is no number still gives one room to stand in; a huge one is capped.
    EXPECT_EQ(read(R"(<levels numLevels="many"/>)").levelArray.size(), 1u);
    EXPECT_EQ(read(R"(<levels numLevels="99999"/>)").levelArray.size(), std::size_t(kMaxRooms));
    // A missing room has empty header texts and no rows; missing attributes are empty.
    const LevelTables gap =
        read(R"(<levels numLevels="2"><level number="1"><door/></level></levels>)");
    EXPECT_EQ(gap.levelArray[0], (std::vector<LevelRow>{{"", "", "", "", ""}}));
    EXPECT_EQ(gap.levelArray[1][1], (LevelRow{"door", "1", "", ""}));
}

} // namespace
} // namespace skarnel
