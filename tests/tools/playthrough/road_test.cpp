// The playthrough fights its way along the road: room 1's goblin throws axes and the plant
// on the hollow hill's roof spits seeds across the gap at the ledge. Within two game minutes
// the bot must have crossed it and opened the heart chest of room 2.
#include <gtest/gtest.h>

#include "RunCommand.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(Playthrough, CrossesTheRoadPastGoblinAndPlantToTheFirstChest) {
    const fs::path dir = fs::temp_directory_path() / ("skarnel-road-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                                SKARNEL_PLAYTHROUGH_BIN + " --save-dir " + (dir / "save").string() +
                                " --max-minutes 2 2>/dev/null";
    std::string out;
    // Out of time, not the end: exit 3.
    EXPECT_EQ(skarnel::testing::runCommand(command, out), 3) << out;
    EXPECT_NE(out.find("chests opened 1 of 19"), std::string::npos) << out;
    const std::size_t at = out.find("rooms visited ");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_GE(std::stoi(out.substr(at + std::string("rooms visited ").size())), 3) << out;
    fs::remove_all(dir);
}

// Stretches of the route started at a door, each with what it must have seen within its
// game minutes:
// - from the spider nests of room 21, going west with the jumping boots: the mines' crowds
//   (a leaping spider, a dropping one, a hanging one that spits, skeletons, lizards, bats),
//   the castle beyond them (turrets, armoured and ninja skeletons, imps, gargoyles), the
//   heart chest of its room 11, the black knight beaten, and back west to the woods' heart
//   chest of room 32;
// - west from the black knight the castle's gallery (room 11: an armoured skeleton and a
//   crawling gargoyle between blocks, which is jumped, never shot) and the chapel beyond it,
//   to the library (room 9);
// - east into that gallery from the chapel with no bomb arrows: the crawling gargoyle is
//   leapt under the cornice low over its crawl, on to the black knight's hall (room 12);
// - in the caves, from the east door of room 37: down off its ledge, where a pod and a
//   leaping spider (which leaps up onto the ledge) wait at the foot of the drop, past them
//   and a lizard, to the crystal cave (room 38), which must be found explored in the save
//   (the way back east through the door makes two rooms too).
TEST(Playthrough, GetsThroughStretchesFromTheirDoors) {
    struct Stretch {
        const char* save; ///< tests/tools/playthrough/saves/<save>.json
        int minutes;
        int rooms;  ///< rooms visited at least, the start room included
        int chests; ///< chests opened at least (the save's own count included)
        int bosses; ///< bosses beaten at least (the same)
        int reach;  ///< a room the end save must mark explored, or -1
    };
    const Stretch stretches[] = {
        {"mines-west", 32, 24, 4, 2, 13},
        {"west-after-knight", 2, 4, 3, 2, -1},
        {"gallery-east", 2, 2, 2, 1, 12},
        {"caves-37", 3, 2, 4, 2, 38},
    };
    for (const Stretch& s : stretches) {
        SCOPED_TRACE(s.save);
        const fs::path dir =
            fs::temp_directory_path() / ("skarnel-stretch-" + std::to_string(::getpid()) + s.save);
        fs::remove_all(dir);
        const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                                    SKARNEL_PLAYTHROUGH_BIN + " --from-save " +
                                    SKARNEL_PLAYTHROUGH_SAVES + "/" + s.save + ".json --save-dir " +
                                    (dir / "save").string() + " --tries 1 --max-minutes " +
                                    std::to_string(s.minutes) + " 2>/dev/null";
        std::string out;
        skarnel::testing::runCommand(command, out);
        auto figure = [&out](const std::string& name) {
            const std::size_t at = out.find(name);
            return at == std::string::npos ? -1 : std::stoi(out.substr(at + name.size()));
        };
        EXPECT_GE(figure("rooms visited "), s.rooms) << out;
        EXPECT_GE(figure("chests opened "), s.chests) << out;
        EXPECT_GE(figure("bosses beaten "), s.bosses) << out;
        if (s.reach >= 0) {
            // The save's list of explored rooms: "levelExplored": [1, 0, ...].
            const std::string save = skarnel::testing::readText(dir / "save" / "skarnelSave.json");
            const std::size_t list = save.find('[', save.find("\"levelExplored\""));
            ASSERT_NE(list, std::string::npos) << save;
            std::istringstream cells(save.substr(list + 1, save.find(']', list) - list - 1));
            std::vector<int> explored;
            for (std::string cell; std::getline(cells, cell, ',');)
                explored.push_back(std::stoi(cell));
            ASSERT_GT(explored.size(), static_cast<std::size_t>(s.reach));
            EXPECT_EQ(explored[static_cast<std::size_t>(s.reach)], 1)
                << "room " << s.reach << " not reached\n"
                << out;
        }
        fs::remove_all(dir);
    }
}

} // namespace
