/*
 * Checks the room compiler from both sides: the Document it builds from good texts and the error
 * it throws for bad ones. The first three tests take the two-room document of pairWorld and
 * compare its rows and its XML with numbers worked out by hand. The others feed in broken texts
 * and catch the CompileError, whose position must point at the fault. Broken rooms come from
 * errorCases, which damages a fresh plainRoom and has roomText put it into file form, so the
 * expected line numbers depend on the lines roomText writes.
 */
#include "RoomCompiler.hpp"
#include "WorldTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace skarnel::world {
namespace {

using testing::pairWorld;

// Returns the first block in the cell, with rows counted from the bottom, or null if the cell has
// none. The pointer reaches into the level's own list, so it holds only while the document lives
// unchanged; callers assert it is not null before reading through it.
const BlockRow* blockAt(const Level& l, int x, int y) {
    for (const BlockRow& b : l.blocks) {
        if (b.x == x && b.y == y) return &b;
    }
    return nullptr;
}

TEST(RoomCompiler, DoorPairLandsSixtyUnitsApartAtOneHeight) {
    const Document doc = pairWorld();
    ASSERT_EQ(doc.levels.size(), 2u);
    const Level& a = doc.levels[0];
    const Level& b = doc.levels[1];
    ASSERT_EQ(a.doors.size(), 1u);
    ASSERT_EQ(b.doors.size(), 1u);
    // The right-wall door stands 30 units inside the right edge, the left-wall door at x 30;
    // the bottom of both doorways is the floor under the marker (row 3, 60 units up).
    EXPECT_EQ(a.doors[0].x, 24 * 20 - 30);
    EXPECT_EQ(b.doors[0].x, 30);
    EXPECT_EQ(a.doors[0].y, -90);
    // World positions add the room's corner to the door's own place: 480 + 30 against 0 + 450
    // leaves 60.
    EXPECT_EQ(b.x + b.doors[0].x - (a.x + a.doors[0].x), 60);
    EXPECT_EQ(a.y + a.doors[0].y, b.y + b.doors[0].y);
}

TEST(RoomCompiler, WritesTheRowsOfEveryKind) {
    const Document doc = pairWorld();
    const Level& a = doc.levels[0];
    EXPECT_EQ(a.width, 24);
    EXPECT_EQ(a.height, 14);
    EXPECT_EQ(a.background, 1);
    // Markers stand at their cell's centre; "place" rows keep their position.
    ASSERT_EQ(a.enemies.size(), 1u);
    EXPECT_EQ(a.enemies[0].type, "skeleton");
    EXPECT_EQ(a.enemies[0].x, 8 * 20 + 10);
    // Rows count upward but y grows downward from the room's bottom edge, hence the minus signs:
    // the centre of row 3 is at -70.
    EXPECT_EQ(a.enemies[0].y, -3 * 20 - 10);
    ASSERT_EQ(a.items.size(), 1u);
    EXPECT_EQ(a.items[0].type, "HeartContainer");
    ASSERT_EQ(a.doodads.size(), 1u);
    EXPECT_EQ(a.doodads[0].x, 100);
    EXPECT_EQ(a.doodads[0].y, -160);
    EXPECT_EQ(a.enemyBlocks.size(), 2u);
    const Level& b = doc.levels[1];
    EXPECT_EQ(b.switchBlocks.size(), 3u);
    ASSERT_EQ(b.breakableBlocks.size(), 1u);
    // Breakable blocks are stored in cells, not units: column 4 covers x 80 to 100.
    EXPECT_EQ(b.breakableBlocks[0].x, 4);
    EXPECT_EQ(b.breakableBlocks[0].y, 3);
    // Earth gets tile 11 and a stamp; the cloud island is its own set.
    const BlockRow* cloud = blockAt(b, 8, 9);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->tile, 13);
    EXPECT_EQ(cloud->type, "twoSidesStraight");
    // Row 13 is the top row of a room 14 high, so this is its upper left corner cell.
    const BlockRow* corner = blockAt(a, 0, 13);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->tile, 11);
    EXPECT_EQ(corner->type, "oneCorner"); // the notch of the room's inside corner
    EXPECT_EQ(corner->rotation, 180);
    // The earth under the breakable block counts it as solid: it is open only at the two
    // notches beside it.
    const BlockRow* under = blockAt(b, 4, 2);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->type, "twoCornersAdj");
    EXPECT_EQ(under->rotation, 0);
}

TEST(RoomCompiler, XmlKeepsTheDocumentFormat) {
    const Document doc = pairWorld();
    const std::string xml = writeXml(doc);
    EXPECT_NE(xml.find("<levels numLevels=\"2\">"), std::string::npos);
    EXPECT_NE(
        xml.find(
            "<level number=\"0\" x=\"0\" y=\"280\" width=\"24\" height=\"14\" background=\"1\""),
        std::string::npos);
    EXPECT_NE(xml.find("<door x=\"450\" y=\"-90\" />"), std::string::npos);
    EXPECT_NE(xml.find("<enemy type=\"skeleton\" x=\"170\" y=\"-70\" />"), std::string::npos);
    std::vector<ReadProblem> problems;
    // Reading the text back shows that writer and reader agree, and the counts below catch rows
    // lost on the way.
    const Document back = readXml(xml, problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(back.levels.size(), 2u);
    EXPECT_EQ(back.levels[1].blocks.size(), doc.levels[1].blocks.size());
    EXPECT_EQ(back.levels[1].doors[0].x, 30);
}

// A valid 24 x 14 room, top row first, to break one line at a time.
std::vector<std::string> plainRoom() {
    std::vector<std::string> rows(14, "#......................#");
    // The two bottom rows form the floor, which makes index 11 the lowest open row.
    rows[0] = rows[13] = rows[12] = std::string(24, '#');
    return rows;
}

// Without a legend, rows[i] lands on line i + 3, after "room 0" and "map"; a legend of n lines
// moves it down by n + 1. The legend text must bring its own line ends.
std::string roomText(const std::vector<std::string>& rows, const std::string& legend = "") {
    std::string t = "room 0\n";
    if (!legend.empty()) t += "legend\n" + legend;
    t += "map\n";
    for (const std::string& r : rows)
        t += r + "\n";
    return t;
}

struct ErrorCase {
    const char* name;
    std::string text;
    int line, column;
    const char* says;
};

std::vector<ErrorCase> errorCases() {
    std::vector<ErrorCase> cases;
    {
        auto r = plainRoom();
        r[5] = "#.....................#"; // one short
        cases.push_back({"short row", roomText(r), 8, 24, "characters wide"});
    }
    {
        auto r = plainRoom();
        r[4][7] = 'z';
        cases.push_back(
            {"unknown character", roomText(r), 7, 8, "neither a tile nor in the legend"});
    }
    {
        auto r = plainRoom();
        r[10][5] = 'D';
        cases.push_back({"door off the wall", roomText(r), 13, 6, "left or the right wall"});
    }
    {
        auto r = plainRoom();
        r[11][0] = 'D'; // two rows above it: row 10 and 9 of the wall are '#'
        cases.push_back({"door without doorway", roomText(r), 14, 1, "two empty cells above"});
    }
    {
        auto r = plainRoom();
        r[11][0] = 'D';
        // Both cells above the door are opened so that the doorway check passes and the search for
        // a partner is what fails: the plan holds a single room.
        r[10][0] = '.';
        r[9][0] = '.';
        cases.push_back({"door without partner", roomText(r), 14, 1, "no partner"});
    }
    cases.push_back(
        {"unknown enemy", roomText(plainRoom(), "  a enemy ogre\n"), 3, 11, "unknown enemy type"});
    cases.push_back({"unknown doodad", roomText(plainRoom(), "  place doodad Tree23 10 -30\n"), 3,
                     16, "unknown doodad type"});
    {
        auto r = plainRoom();
        r[3][4] = 'a';
        cases.push_back(
            {"unused legend", roomText(r, "  a enemy bat\n  b enemy bat\n"), 4, 1, "not used"});
    }
    // Written out by hand because roomText always writes room 0. The comment line counts, and the
    // number 3 stands at column 6.
    cases.push_back(
        {"room not in the plan", "# the third room\nroom 3\nmap\n", 2, 6, "not in the plan"});
    return cases;
}

TEST(RoomCompiler, ErrorsNameFileLineAndColumn) {
    const std::string plan = "room 0 0 280 24 14 1 test none\n";
    for (const ErrorCase& c : errorCases()) {
        try {
            compileWorldTexts(plan, "world.plan", {{"rooms/00.room", c.text}});
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const CompileError& e) {
            EXPECT_EQ(e.file(), "rooms/00.room") << c.name;
            EXPECT_EQ(e.line(), c.line) << c.name << ": " << e.what();
            EXPECT_EQ(e.column(), c.column) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.name << ": " << e.what();
            // A backward search from position 0 can match only at the start, so the message must
            // begin with file and line.
            EXPECT_EQ(
                std::string(e.what()).rfind("rooms/00.room:" + std::to_string(c.line) + ":", 0), 0u)
                << e.what();
        }
    }
}

TEST(RoomCompiler, PlanErrorsNameTheirLine) {
    const std::vector<std::pair<std::string, int>> plans = {
        {"room 0 0 280 24 14 1 test none\nroom 2 480 280 24 14 1 test none\n", 2}, // room 1 missing
        {"# comment\nroom 0 0 280 24 fourteen 1 test none\n", 2},
        {"room 0 0 280 24 14 1 test flying\n", 1},
    };
    for (const auto& [plan, line] : plans) {
        try {
            parsePlan(plan, "world.plan");
            ADD_FAILURE() << plan;
        } catch (const CompileError& e) {
            EXPECT_EQ(e.file(), "world.plan");
            EXPECT_EQ(e.line(), line) << e.what();
        }
    }
}

} // namespace
} // namespace skarnel::world
