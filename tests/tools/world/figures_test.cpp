#include "Figures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace skarnel::world {
namespace {

Level makeRoom(int number, int x, int y, int w, int h) {
    Level l;
    l.number = number;
    l.x = x;
    l.y = y;
    l.width = w;
    l.height = h;
    l.background = 1;
    return l;
}

void door(Level& l, bool left, int y) { l.doors.push_back({"", left ? 30 : l.width * 20 - 30, y}); }

/// A ring of four rooms: two shafts 28 tiles tall with two small rooms between them, one
/// above the other, each joined to both shafts.
Document ring() {
    Document d;
    Level west = makeRoom(0, 0, 560, 24, 28);
    Level upper = makeRoom(1, 480, 280, 24, 14);
    Level lower = makeRoom(2, 480, 560, 24, 14);
    Level east = makeRoom(3, 960, 560, 24, 28);
    door(west, false, -330); // world y 230, beside the upper room's doors
    door(west, false, -50);  // world y 510
    door(upper, true, -50);
    door(upper, false, -50);
    door(lower, true, -50);
    door(lower, false, -50);
    door(east, true, -330);
    door(east, true, -50);
    upper.enemies.push_back({"impHorz", 200, -100});
    lower.enemies.push_back({"impVert", 200, -100});
    lower.enemies.push_back({"spiderBoss", 300, -100});
    upper.doodads.push_back({"Torch", 100, -100});
    d.levels = {west, upper, lower, east};
    d.numLevels = 4;
    return d;
}

TEST(Figures, MeasureRoomsScreensDoorsAndLoops) {
    const WorldFigures f = measure(ring(), false);
    EXPECT_EQ(f.rooms, 4);
    // Two rooms of 24 x 28 tiles and two of 24 x 14, over a stage of 480 x 270 units.
    EXPECT_NEAR(f.screens, (2 * 24 * 28 + 2 * 24 * 14) * 400.0 / (480 * 270), 1e-9);
    EXPECT_EQ(f.roomsByDoors, (std::map<int, int>{{2, 4}}));
    EXPECT_EQ(f.roomsWithThreeDoors, 0);
    EXPECT_EQ(f.loops, 1);
}

TEST(Figures, TwoLinksBetweenTheSameRoomsMakeNoLoop) {
    Document d = ring();
    d.levels.erase(d.levels.begin() + 1, d.levels.begin() + 3); // the shafts side by side
    d.levels[1].number = 1;
    d.levels[1].x = 480;
    d.numLevels = 2;
    const WorldFigures f = measure(d, false);
    EXPECT_EQ(f.loops, 0);
}

TEST(Figures, EnemyKindsCountByPoolAndLeaveTheBossesOut) {
    const WorldFigures f = measure(ring(), false);
    EXPECT_EQ(f.enemies, 3);
    EXPECT_EQ(f.enemiesOfKind.at("Imp"), 2);
    EXPECT_EQ(f.enemyKinds.at("Imp"), (std::set<int>{1, 2}));
    EXPECT_EQ(f.enemyKinds.count("SpiderBoss"), 0u);
    // Kinds never placed count with no rooms.
    EXPECT_TRUE(f.enemyKinds.at("Skeleton").empty());
    EXPECT_EQ(f.fewestRoomsOfAKind, 0);
    EXPECT_EQ(f.doodadKindsUsed, (std::set<std::string>{"Torch"}));
    EXPECT_EQ(std::count(f.doodadKindsUnused.begin(), f.doodadKindsUnused.end(), "Torch"), 0);
}

TEST(Figures, TargetsTellMetFromShort) {
    WorldFigures f = measure(ring(), false);
    f.loops = 3;
    f.screens = 139.9;
    for (const FigureTarget& t : targets(f)) {
        if (t.name == "loops") {
            EXPECT_TRUE(t.met());
        }
        if (t.name == "screens") {
            EXPECT_FALSE(t.met());
        }
    }
    const std::string text = describeFigures(f);
    EXPECT_NE(text.find("met   loops: 3 loops, at least 3"), std::string::npos) << text;
    EXPECT_NE(text.find("short screens: 139.9 screens, at least 140"), std::string::npos) << text;
}

} // namespace
} // namespace skarnel::world
