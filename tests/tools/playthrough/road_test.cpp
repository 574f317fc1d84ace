// The playthrough fights its way along the road: room 1's goblin throws axes and the plant
// by its east door spits seeds down a passage too low to jump in. Within two game minutes
// the bot must have crossed it and opened the heart chest of room 2.
#include <gtest/gtest.h>

#include "RunCommand.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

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

// On the way back west from the spider boss the mines hold crowds (a leaping spider, a
// dropping one, a hanging one that spits, skeletons, lizards and bats in one room), and the
// castle beyond them turrets, armoured and ninja skeletons, imps and gargoyles. Within 32
// game minutes from a fresh save the bot must have come through all of it: the spider boss
// beaten, the heart chest of the castle's room 11 opened (the third chest), at the black
// knight's door.
TEST(Playthrough, ComesBackThroughTheMinesAndTheCastleToTheKnight) {
    const fs::path dir =
        fs::temp_directory_path() / ("skarnel-castle-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                                SKARNEL_PLAYTHROUGH_BIN + " --save-dir " + (dir / "save").string() +
                                " --max-minutes 32 2>/dev/null";
    std::string out;
    EXPECT_EQ(skarnel::testing::runCommand(command, out), 3) << out;
    // At least that far: a better bot may be further on when the time is up.
    auto figure = [&out](const std::string& name) {
        const std::size_t at = out.find(name);
        return at == std::string::npos ? -1 : std::stoi(out.substr(at + name.size()));
    };
    EXPECT_GE(figure("chests opened "), 3) << out;
    EXPECT_GE(figure("bosses beaten "), 1) << out;
    EXPECT_GE(figure("rooms visited "), 24) << out;
    fs::remove_all(dir);
}

// Stretches of the route started at a door, each with the rooms it must have seen within a
// few game minutes: west from the black knight the castle's gallery (room 11: an armoured
// skeleton and a crawling gargoyle between blocks, which is jumped, never shot) and the
// chapel beyond it, to the library (room 9).
TEST(Playthrough, GetsThroughStretchesFromTheirDoors) {
    struct Stretch {
        const char* save; ///< tests/tools/playthrough/saves/<save>.json
        int minutes;
        int rooms; ///< rooms visited at least, the start room included
    };
    const Stretch stretches[] = {
        {"west-after-knight", 2, 4},
    };
    for (const Stretch& s : stretches) {
        SCOPED_TRACE(s.save);
        const fs::path dir =
            fs::temp_directory_path() / ("skarnel-stretch-" + std::to_string(::getpid()) + s.save);
        fs::remove_all(dir);
        const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                                    SKARNEL_PLAYTHROUGH_BIN + " --from-save " +
                                    SKARNEL_PLAYTHROUGH_SAVES + "/" + s.save + ".json --save-dir " +
                                    (dir / "save").string() + " --max-minutes " +
                                    std::to_string(s.minutes) + " 2>/dev/null";
        std::string out;
        skarnel::testing::runCommand(command, out);
        const std::size_t at = out.find("rooms visited ");
        ASSERT_NE(at, std::string::npos) << out;
        EXPECT_GE(std::stoi(out.substr(at + std::string("rooms visited ").size())), s.rooms) << out;
        fs::remove_all(dir);
    }
}

} // namespace
