/*
 * Runs the validator on the world that is really played, under its default options instead of the
 * relaxed ones used for small fixtures. The world must pass as built and again after a trip
 * through XML, and its upgrades must come in a fixed order. Then breakages damages copies of it,
 * one change at a time, and the validator has to report the matching kind of fault. Those changes
 * name rooms, cells and positions of the present world, so moving things in the world may mean
 * changing them here too.
 */
#include "Validator.hpp"
#include "WorldTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace skarnel::world {
namespace {

using testing::realWorld;

// Looks for one kind and ignores the rest, as a single change can cause several faults.
bool has(const std::vector<Fault>& faults, FaultKind kind) {
    return std::any_of(faults.begin(), faults.end(),
                       [&](const Fault& f) { return f.kind == kind; });
}

// Finds a room by its number, wherever it stands in the list. An unknown number throws, so a case
// aimed at a room that is gone fails loudly instead of changing nothing.
Level& room(Document& d, int number) {
    for (Level& l : d.levels) {
        if (l.number == number) return l;
    }
    throw std::out_of_range("no room " + std::to_string(number));
}

TEST(World, ThePlayedWorldPassesTheValidator) {
    const Document doc = realWorld();
    EXPECT_GE(doc.numLevels, 44);
    const std::vector<Fault> faults = validate(doc, {});
    EXPECT_TRUE(faults.empty()) << describe(faults);
    // The document as the game reads it says the same.
    std::vector<ReadProblem> problems;
    // The problems found while reading go into the second validation too, so a number the reader
    // objects to would also count.
    const Document back = readXml(writeXml(doc), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(validate(back, problems).empty());
}

TEST(World, UpgradesComeInTheDesignedOrder) {
    const std::vector<std::string> order = progressionOrder(realWorld());
    // The whole list is compared: an upgrade missing, added or out of turn fails the test.
    // "quiver+bombs" is one entry.
    EXPECT_EQ(order, (std::vector<std::string>{"high", "double", "quiver+bombs", "fire"}));
}

struct Breakage {
    const char* name;
    std::function<void(Document&)> breakIt;
    FaultKind expected;
};

std::vector<Breakage> breakages() {
    return {
        {"a heart chest less",
         [](Document& d) {
             for (Level& l : d.levels) {
                 auto it = std::find_if(l.items.begin(), l.items.end(), [](const ObjectRow& o) {
                     return o.type == "HeartContainer";
                 });
                 if (it != l.items.end()) {
                     l.items.erase(it);
                     // Leaves after the first hit, so exactly one chest is lost.
                     return;
                 }
             }
         },
         FaultKind::ChestCount},
        {"the spider boss moved to room 22",
         [](Document& d) {
             auto& e = room(d, 23).enemies;
             // Takes the first enemy of room 23 without looking at its type, so the boss must stay
             // first in that list. It is copied before it is erased.
             room(d, 22).enemies.push_back(e.at(0));
             e.erase(e.begin());
         },
         FaultKind::FixedRoom},
        {"the scorpion's chest not listed",
         [](Document& d) {
             auto& items = room(d, 42).items;
             // The chest is found by position alone and set down at the same position in room 41,
             // so the room is what changes.
             items.erase(
                 std::remove_if(items.begin(), items.end(),
                                [](const ObjectRow& o) { return o.x == 540 && o.y == -140; }),
                 items.end());
             room(d, 41).items.push_back({"QuiverContainer", 540, -140});
         },
         FaultKind::FixedRoom},
        {"a quiver chest moved onto the dragon's reward spot",
         [](Document& d) {
             for (Level& l : d.levels) {
                 // Room 42 is passed over because its chest belongs to the case above; the first
                 // quiver chest found elsewhere is moved.
                 if (l.number == 42) continue;
                 auto it = std::find_if(l.items.begin(), l.items.end(), [](const ObjectRow& o) {
                     return o.type == "QuiverContainer";
                 });
                 if (it == l.items.end()) continue;
                 l.items.erase(it);
                 room(d, 36).items.push_back({"QuiverContainer", 380, -140});
                 return;
             }
         },
         FaultKind::FixedRoom},
        {"the new-game spot walled in",
         [](Document& d) {
             room(d, 0).blocks.push_back({"brick", 11, 6, 0, 1});
             room(d, 0).blocks.push_back({"brick", 11, 7, 0, 1});
         },
         FaultKind::NewGameSpot},
        {"the jumping boots' spot buried",
         [](Document& d) {
             // Fills columns 25 to 31 and rows 4 to 7, 28 bricks in all.
             for (int x = 25; x <= 31; ++x) {
                 for (int y = 4; y <= 7; ++y)
                     room(d, 23).blocks.push_back({"brick", x, y, 0, 1});
             }
         },
         FaultKind::RewardSpot},
        {"the dragon's door left open",
         [](Document& d) {
             // Cleared on both rooms' doors, so that neither side still counts as guarded.
             for (ObjectRow& door : room(d, 36).doors)
                 door.guarded = false;
             for (ObjectRow& door : room(d, 43).doors)
                 door.guarded = false;
         },
         FaultKind::Progression},
        {"a quiver chest in the open before the scorpion",
         [](Document& d) {
             room(d, 0).items.push_back({"QuiverContainer", 250, -130});
             // Takes the last item out of room 1 to make up for the one added, which keeps the
             // number of items the same. The list must not be empty here.
             room(d, 1).items.pop_back();
         },
         FaultKind::Progression},
        {"the bridge to the castle gate gone",
         [](Document& d) {
             auto& b = room(d, 5).blocks;
             // Removes the blocks of row 23 from column 10 to 20, both included.
             b.erase(std::remove_if(
                         b.begin(), b.end(),
                         [](const BlockRow& r) { return r.y == 23 && r.x >= 10 && r.x <= 20; }),
                     b.end());
         },
         FaultKind::Progression},
        {"the plan promises too little", [](Document& d) { room(d, 32).arrive = "none"; },
         FaultKind::Progression},
    };
}

TEST(World, TheValidatorCatchesWhatWouldBreakTheGame) {
    const Document base = realWorld();
    for (const Breakage& b : breakages()) {
        // The world is fetched once and copied for each case, so changes never add up.
        Document doc = base;
        b.breakIt(doc);
        const std::vector<Fault> faults = validate(doc, {});
        EXPECT_TRUE(has(faults, b.expected)) << b.name << " gave:\n" << describe(faults);
    }
}

} // namespace
} // namespace skarnel::world
