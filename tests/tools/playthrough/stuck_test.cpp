// The playthrough stops at once when it gets stuck, and says where.
#include "Document.hpp"

#include <gtest/gtest.h>

#include "RunCommand.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The route is planned on a world whose camp has no doors, so the archer has nowhere to go
// in the real game: the run must stop a few seconds later, naming the room, the tick and
// the archer's place, with a screenshot, instead of running on to its time limit.
TEST(Playthrough, StopsAtOnceWhenStuckAndSaysWhere) {
    std::vector<skarnel::world::ReadProblem> problems;
    skarnel::world::Document doc =
        skarnel::world::readXml(skarnel::testing::readText(SKARNEL_LEVELS_XML), problems);
    ASSERT_FALSE(doc.levels.empty());
    doc.levels[0].doors.clear();
    const fs::path dir =
        fs::temp_directory_path() / ("skarnel-stuck-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "levels.xml") << skarnel::world::writeXml(doc);

    const std::string command =
        std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + SKARNEL_PLAYTHROUGH_BIN +
        " --levels " + (dir / "levels.xml").string() + " --save-dir " + (dir / "save").string() +
        " --shots " + (dir / "shots").string() + " --stuck-seconds 5 2>/dev/null";
    std::string out;
    EXPECT_EQ(skarnel::testing::runCommand(command, out), 3) << out;
    const std::size_t at = out.find("stuck: room 0, tick ");
    ASSERT_NE(at, std::string::npos) << out;
    long long tick = 0;
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + at, "stuck: room 0, tick %lld, archer at (%d, %d)", &tick,
                          &x, &y),
              3)
        << out;
    // Menus and the walk-in take under 500 ticks; the wait is 300 more.
    EXPECT_LT(tick, 1000) << out;
    EXPECT_TRUE(fs::exists(dir / "shots" / "stuck.png"));
    EXPECT_NE(out.find("chests opened 0 of 19"), std::string::npos) << out;
    fs::remove_all(dir);
}

} // namespace
