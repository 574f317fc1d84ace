/*
 * Tests the validator by starting from a two-room document without faults, changing one thing and
 * looking for the kind of fault that follows. Three tables drive this: breakages for faults in
 * general, doorCases for enemies that can get into a door's walk-in, and a local table for those
 * that could run or drop at an arriving player. The last two also hold near misses that must stay
 * free of the fault, which pins each limit from both sides. Each case works on a new pairWorld, so
 * no damage carries over. A final test damages the XML text itself and follows the reader's
 * problems into the validator.
 */
#include "Tables.hpp"
#include "Validator.hpp"
#include "WorldTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace skarnel::world {
namespace {

using testing::pairWorld;

// True if at least one fault has this kind. Faults of other kinds are ignored, because one change
// to a document often breaks several rules at once.
bool has(const std::vector<Fault>& faults, FaultKind kind) {
    return std::any_of(faults.begin(), faults.end(),
                       [&](const Fault& f) { return f.kind == kind; });
}

// With gameWorld off the two-room fixture passes with no faults, while the limits on pools, chests
// and doors tested below still apply.
ValidatorOptions fixtureRules() {
    ValidatorOptions o;
    o.gameWorld = false;
    return o;
}

TEST(Validator, TheTwoRoomFixtureIsSound) {
    // This has to hold for the tables below to mean anything: a fault already in the fixture would
    // make a breakage of that kind pass without its change.
    const std::vector<Fault> faults = validate(pairWorld(), {}, fixtureRules());
    EXPECT_TRUE(faults.empty()) << describe(faults);
}

struct Breakage {
    const char* name;
    // Changes the document in place; it is run on a document made for this case alone.
    std::function<void(Document&)> breakIt;
    FaultKind expected;
};

// Takes the place in the list, not the room's number; the two agree for the fixture's rooms 0 and
// 1. The reference dies when the list of levels grows, so look the room up again after adding one.
Level& room(Document& d, int i) { return d.levels[static_cast<std::size_t>(i)]; }

std::vector<Breakage> breakages() {
    return {
        {"room missing", [](Document& d) { d.numLevels = 3; }, FaultKind::MissingRoom},
        {"room twice", [](Document& d) { d.levels.push_back(d.levels[1]); },
         FaultKind::MissingRoom},
        {"room too small", [](Document& d) { room(d, 1).height = 13; }, FaultKind::RoomSize},
        {"room too large", [](Document& d) { room(d, 1).height = 129; }, FaultKind::RoomSize},
        {"plan too wide", [](Document& d) { room(d, 1).x += 30000; }, FaultKind::RoomSize},
        {"rooms overlap", [](Document& d) { room(d, 1).x = 200; }, FaultKind::RoomOverlap},
        {"door moved up", [](Document& d) { room(d, 1).doors[0].y -= 20; }, FaultKind::DoorPartner},
        {"door with two partners",
         [](Document& d) {
             // A third room right of room 1 whose left door meets a right door put in room 1.
             Level extra = d.levels[1];
             extra.number = 2;
             extra.x = 960;
             d.levels.push_back(extra);
             d.numLevels = 3;
             // Two right doors go on the same spot, world x 480 + 450 = 930. The new room's left
             // door at 960 + 30 = 990 is 60 away from both and so has two partners.
             room(d, 1).doors.push_back({"", 450, -90});
             room(d, 1).doors.push_back({"", 450, -90});
         },
         FaultKind::DoorPartner},
        {"two left doors meet",
         [](Document& d) {
             // Room 0's door moves to its left wall, 60 units left of room 1's left door.
             room(d, 0).doors[0].x = 30;
             // The doors now stand at world x 420 + 30 = 450 and 480 + 30 = 510, still 60 apart
             // and at one height, so only the walls they stand at are wrong for a pair. The rooms
             // overlap as well, which this case does not look at.
             room(d, 0).x = 420;
         },
         FaultKind::DoorWall},
        {"right door at 196", [](Document& d) { room(d, 0).doors[0].x = 196; },
         FaultKind::DoorEntry},
        {"doorway blocked",
         [](Document& d) {
             // Column 22, row 4 covers x 440 to 460 and y -80 to -100, right across the door at
             // (450, -90).
             room(d, 0).blocks.push_back({"noEdge", 22, 4, 0, 11});
         },
         FaultKind::DoorSpot},
        {"door in mid-room",
         [](Document& d) {
             room(d, 0).doors.push_back({"", 200, -90});
         },
         FaultKind::DoorSpot},
        {"room cut off",
         [](Document& d) {
             // Both doors have to go: clearing one room alone would leave the other's door without
             // a partner, which is a different fault.
             room(d, 0).doors.clear();
             room(d, 1).doors.clear();
         },
         FaultKind::Unreachable},
        {"unknown enemy",
         [](Document& d) {
             room(d, 0).enemies.push_back({"ogre", 100, -70});
         },
         FaultKind::UnknownName},
        {"unknown item",
         [](Document& d) {
             room(d, 0).items.push_back({"Key", 100, -70});
         },
         FaultKind::UnknownName},
        {"unknown doodad",
         [](Document& d) {
             room(d, 0).doodads.push_back({"Tree23", 100, -70});
         },
         FaultKind::UnknownName},
        {"numbered cloud stamp",
         [](Document& d) {
             // The name is tied to the tile: 13 is the cloud set, and this numbered stamp is not
             // accepted for it.
             room(d, 1).blocks.push_back({"oneSide2", 10, 10, 0, 13});
         },
         FaultKind::UnknownName},
        {"unknown tile code",
         [](Document& d) {
             room(d, 1).blocks.push_back({"brick", 10, 10, 0, 7});
         },
         FaultKind::UnknownName},
        {"unknown backdrop", [](Document& d) { room(d, 1).background = 5; },
         FaultKind::UnknownName},
        {"cell outside",
         [](Document& d) {
             // Columns run from 0 to 23 in a room 24 wide, so 24 is the first one outside.
             room(d, 1).breakableBlocks.push_back({24, 3});
         },
         FaultKind::OutsideRoom},
        {"enemy in a wall",
         [](Document& d) {
             // y -50 lies in row 2, under the floor's top at -60.
             room(d, 1).enemies.push_back({"skeleton", 10, -50});
         },
         FaultKind::InsideSolid},
        {"chest in cracked bricks",
         [](Document& d) {
             // (90, -70) is the centre of column 4, row 3, where the fixture has its breakable
             // block. Such a block counts as solid for things placed in it.
             room(d, 1).items.push_back({"Pot", 90, -70});
         },
         FaultKind::InsideSolid},
        {"enemy outside",
         [](Document& d) {
             // y is negative inside a room, so 20 is below its bottom edge.
             room(d, 1).enemies.push_back({"bat", 100, 20});
         },
         FaultKind::OutsideRoom},
        {"too many bats",
         [](Document& d) {
             for (int i = 0; i < 26; ++i)
                 room(d, 1).enemies.push_back({"bat", 100 + i * 10, -200});
         },
         FaultKind::PoolLimit},
        {"imps share a pool",
         [](Document& d) {
             // Both names draw on the one imp pool, so 8 and 8 count together as 16.
             for (int i = 0; i < 8; ++i)
                 room(d, 1).enemies.push_back({"impHorz", 100 + i * 10, -200});
             for (int i = 0; i < 8; ++i)
                 room(d, 1).enemies.push_back({"impVert", 100 + i * 10, -220});
         },
         FaultKind::PoolLimit},
        {"three heart chests in a room",
         [](Document& d) {
             room(d, 1).items.push_back({"HeartContainer", 100, -70});
             room(d, 1).items.push_back({"HeartContainer", 140, -70});
             room(d, 1).items.push_back({"HeartContainer", 180, -70});
         },
         FaultKind::PoolLimit},
        {"nine doors",
         [](Document& d) {
             // With the door already there this makes nine. The upper ones, as far as y -570, lie
             // above the 280 units of the room, which brings other faults too.
             for (int i = 0; i < 8; ++i)
                 room(d, 1).doors.push_back({"", 30, -90 - 60 * (i + 1)});
         },
         FaultKind::PoolLimit},
        {"too many doodads",
         [](Document& d) {
             room(d, 0).doodads.push_back({"Tent", 10, -100});
             room(d, 0).doodads.push_back({"Tent", 100, -100});
             room(d, 0).doodads.push_back({"Tent", 200, -100});
         },
         FaultKind::PoolLimit},
        {"chest slot shared",
         [](Document& d) {
             // The chests are in different rooms, but their positions within the room are equal,
             // and that alone is the fault.
             room(d, 1).items.push_back(
                 {"HeartContainer", room(d, 0).items[0].x, room(d, 0).items[0].y});
         },
         FaultKind::ChestPosition},
        {"seven heart chests",
         [](Document& d) {
             // Alternating rooms puts four chests in room 0 and three in room 1, so the count is
             // taken over the whole document. The x values differ, from 40 to 160, so the new
             // chests do not share a position.
             for (int i = 0; i < 7; ++i)
                 room(d, i % 2).items.push_back({"HeartContainer", 40 + 20 * i, -70});
         },
         FaultKind::ChestCount},
    };
}

TEST(Validator, FindsEachKindOfFault) {
    for (const Breakage& b : breakages()) {
        Document doc = pairWorld();
        b.breakIt(doc);
        const std::vector<Fault> faults = validate(doc, {}, fixtureRules());
        // The case name and the full list of faults are printed, since a miss often shows up as a
        // fault of another kind.
        EXPECT_TRUE(has(faults, b.expected)) << b.name << " gave:\n" << describe(faults);
    }
}

// Room 0 of the fixture: its right-wall door at (450, -90) stands on the floor of row 3, the
// skeleton patrols columns 6 to 9 between enemy blocks at 5 and 10, a platform spans columns
// 14 to 17 at row 6.
struct DoorCase {
    const char* name;
    std::function<void(Level&)> change;
    // Whether an EnemyAtDoor fault is expected; other kinds are not checked.
    bool fault;
};

std::vector<DoorCase> doorCases() {
    // Takes the enemy block out of one cell and does nothing if none is there. The cases below
    // capture this helper by value because they are called after doorCases has returned.
    auto removeBlock = [](Level& l, int x, int y) {
        l.enemyBlocks.erase(std::remove_if(l.enemyBlocks.begin(), l.enemyBlocks.end(),
                                           [&](const CellRow& c) { return c.x == x && c.y == y; }),
                            l.enemyBlocks.end());
    };
    return {
        {"walker turned far from the door", [](Level&) {}, false},
        {"walker with no block toward the door turns at the door itself",
         [=](Level& l) { removeBlock(l, 10, 3); }, true},
        {"block leaves three tiles beyond the doorway",
         [=](Level& l) {
             removeBlock(l, 10, 3);
             // A block in column 19 leaves columns 20, 21 and 22 free before the doorway in the
             // wall, column 23. That is just enough.
             l.enemyBlocks.push_back({19, 3});
         },
         false},
        {"block leaves two tiles beyond the doorway",
         [=](Level& l) {
             removeBlock(l, 10, 3);
             // One column further right only 21 and 22 stay free, and the walker turns too close
             // to the door.
             l.enemyBlocks.push_back({20, 3});
         },
         true},
        {"walker walks off a platform onto the door's floor",
         [](Level& l) {
             // (330, -150) is column 16, row 7, on top of the platform. Nothing stops the slime at
             // the edge, so it ends up on the floor where the door stands.
             l.enemies.push_back({"slime", 330, -150});
         },
         true},
        {"walker kept on its platform by blocks at both edges",
         [](Level& l) {
             l.enemies.push_back({"slime", 330, -150});
             // These cells lie just past the two ends of the platform, at walking height, so the
             // slime turns before it can fall.
             l.enemyBlocks.push_back({13, 7});
             l.enemyBlocks.push_back({18, 7});
         },
         false},
        {"flier placed in the walk-in",
         [](Level& l) {
             // A flier is judged by its height: -70 is level with someone standing in the doorway,
             // while -150 in the next case is above its top at -120.
             l.enemies.push_back({"bat", 390, -70});
         },
         true},
        {"flier placed above the doorway",
         [](Level& l) {
             l.enemies.push_back({"bat", 390, -150});
         },
         false},
        {"spider hanging high over the walk-in",
         [](Level& l) {
             // Height does not save a spider, since it drops: at x 390 it is a fault even from
             // -230, and only moving it aside to 350 clears it.
             l.enemies.push_back({"spider", 390, -230});
         },
         true},
        {"spider hanging beyond the walk-in",
         [](Level& l) {
             l.enemies.push_back({"spider", 350, -230});
         },
         false},
    };
}

TEST(Validator, KeepsEnemiesOutOfADoorsWalkIn) {
    for (const DoorCase& c : doorCases()) {
        Document doc = pairWorld();
        c.change(room(doc, 0));
        const std::vector<Fault> faults = validate(doc, {}, fixtureRules());
        EXPECT_EQ(has(faults, FaultKind::EnemyAtDoor), c.fault) << c.name << " gave:\n"
                                                                << describe(faults);
    }
}

TEST(Validator, NamesTheRoomTheEnemyAndTheDoorOfAWalkInFault) {
    Document doc = pairWorld();
    room(doc, 0).enemies.push_back({"bat", 390, -70});
    const std::vector<Fault> faults = validate(doc, {}, fixtureRules());
    // Exactly one fault is allowed, so a single badly placed bat must not be reported under a
    // second kind as well.
    ASSERT_EQ(faults.size(), 1u) << describe(faults);
    EXPECT_EQ(faults[0].room, 0);
    EXPECT_NE(faults[0].message.find("bat at (390, -70)"), std::string::npos) << faults[0].message;
    EXPECT_NE(faults[0].message.find("door at (450, -90)"), std::string::npos) << faults[0].message;
}

// The archer walks in from room 1's left door to x 50 and from room 0's right door to x 430.
TEST(Validator, KeepsRunnersAndDroppingSpidersOffTheWalkIn) {
    struct Case {
        const char* name;
        int room;
        ObjectRow enemy;
        bool faults;
    };
    // Distances are taken from the end of the walk-in. In room 0 the worgen at 260 is 430 - 260 =
    // 170 units away and is a fault; the lizard at 250 is 180 away and is not. Spiders are a fault
    // at 60 units (110 - 50, or 430 - 370) and clear at 80, the same on both sides. The skeleton
    // and the bat show that the kind matters, the ledge and the cracked wall that the way must be
    // open.
    const Case cases[] = {
        {"worgen a tile inside its run", 0, {"worgen", 260, -70}, true},
        {"lizard at its run and a tile", 0, {"lizard", 250, -70}, false},
        {"skeleton near the walk-in", 0, {"skeleton", 330, -70}, false},
        {"worgen on a ledge above", 0, {"worgen", 310, -150}, false},
        {"lizard behind a cracked wall", 1, {"lizard", 150, -70}, false},
        {"green spider over the walk-in", 1, {"greenSpider", 50, -230}, true},
        {"spider three tiles past", 1, {"spider", 110, -110}, true},
        {"spider four tiles past", 1, {"spider", 130, -110}, false},
        {"spider over a ledge", 1, {"spider", 90, -230}, false},
        {"bat over the walk-in", 1, {"bat", 50, -230}, false},
        {"spider three tiles past the right-hand walk-in", 0, {"spider", 370, -110}, true},
        {"spider four tiles past it", 0, {"spider", 350, -110}, false},
    };
    for (const Case& c : cases) {
        Document doc = pairWorld();
        room(doc, c.room).enemies.push_back(c.enemy);
        const std::vector<Fault> faults = validate(doc, {}, fixtureRules());
        const auto ambush = std::find_if(faults.begin(), faults.end(), [](const Fault& f) {
            return f.kind == FaultKind::DoorAmbush;
        });
        // Fatal on purpose of what follows: past this check and the next line, the iterator is
        // known to point at a fault and can be read.
        ASSERT_EQ(ambush != faults.end(), c.faults) << c.name << " gave:\n" << describe(faults);
        if (!c.faults) continue;
        EXPECT_EQ(ambush->room, c.room) << c.name;
        EXPECT_NE(ambush->message.find(c.enemy.type), std::string::npos) << ambush->message;
        // The message must name the door of the room under test, by its position in that room.
        const char* door = c.room == 0 ? "door at (450, -90)" : "door at (30, -90)";
        EXPECT_NE(ambush->message.find(door), std::string::npos) << ambush->message;
    }
}

TEST(Validator, ReportsTextsTheGameReadsDifferently) {
    std::string xml = writeXml(pairWorld());
    const std::string from = "<door x=\"450\" y=\"-90\" />";
    // Must stop the test here if it fails, because replacing at npos would throw.
    ASSERT_NE(xml.find(from), std::string::npos);
    // Two flaws in one row, a fraction in x and a leading blank in y, and each is counted as its
    // own problem. The reader still delivers usable numbers.
    xml.replace(xml.find(from), from.size(), "<door x=\"450.5\" y=\" -90\" />");
    std::vector<ReadProblem> problems;
    const Document doc = readXml(xml, problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(doc.levels[0].doors[0].x, 450); // truncated, as the game reads it
    EXPECT_EQ(doc.levels[0].doors[0].y, -90);
    // The document no longer shows these flaws, so the validator can learn of them only through
    // the list of problems passed to it.
    EXPECT_TRUE(has(validate(doc, problems, fixtureRules()), FaultKind::BadNumber));
}

} // namespace
} // namespace skarnel::world
