// The route through the whole world, played by the bot on the real game with every enemy but
// the bosses taken out: what the world's rooms, doors, jumps, bricks and the physics allow,
// and the boss fights, protected apart from the fighting of the rest.
#include "Document.hpp"
#include "Tables.hpp"

#include <gtest/gtest.h>

#include "RunCommand.hpp"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A copy of the game's assets whose world keeps only the bosses: every other entry is a link
// to the built assets.
fs::path bossesOnlyAssets(const fs::path& dir) {
    const fs::path built = fs::path(SKARNEL_LEVELS_XML).parent_path().parent_path();
    fs::create_directories(dir / "game");
    for (const fs::directory_entry& e : fs::directory_iterator(built)) {
        if (e.path().filename() != "game")
            fs::create_directory_symlink(e.path(), dir / e.path().filename());
    }
    for (const fs::directory_entry& e : fs::directory_iterator(built / "game")) {
        if (e.path().filename() == "levels.xml") continue;
        const fs::path to = dir / "game" / e.path().filename();
        if (e.is_directory())
            fs::create_directory_symlink(e.path(), to);
        else
            fs::create_symlink(e.path(), to);
    }
    std::vector<skarnel::world::ReadProblem> problems;
    skarnel::world::Document doc =
        skarnel::world::readXml(skarnel::testing::readText(SKARNEL_LEVELS_XML), problems);
    std::set<std::string> bosses;
    for (const skarnel::world::BossRoom& b : skarnel::world::bossRooms())
        bosses.insert(std::string(b.enemy));
    for (skarnel::world::Level& l : doc.levels) {
        std::erase_if(l.enemies, [&](const skarnel::world::ObjectRow& e) {
            return bosses.count(e.type) == 0;
        });
    }
    std::ofstream(dir / "game" / "levels.xml") << skarnel::world::writeXml(doc);
    return dir;
}

struct RouteCase {
    const char* ending;
    const char* chests; ///< the summary's lines for the ending
    const char* bosses;
};

TEST(Playthrough, ThePlainRouteReachesBothEndings) {
    const fs::path dir =
        fs::temp_directory_path() / ("skarnel-route-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path assets = bossesOnlyAssets(dir / "assets");
    // The wizard's way opens every chest and beats every boss; the stone's takes only what
    // the way to the stone needs (the spider boss, the knight, the scorpion and its quiver).
    for (const RouteCase& c :
         {RouteCase{"wizard", "chests opened 19 of 19", "bosses beaten 5 of 5"},
          RouteCase{"stone", "chests opened 4 of 19", "bosses beaten 3 of 5"}}) {
        SCOPED_TRACE(c.ending);
        const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                                    SKARNEL_PLAYTHROUGH_BIN + " --ending " + c.ending +
                                    " --assets " + assets.string() + " --save-dir " +
                                    (dir / c.ending).string() + " 2>/dev/null";
        std::string out;
        EXPECT_EQ(skarnel::testing::runCommand(command, out), 0) << out;
        EXPECT_NE(out.find("THE END reached"), std::string::npos) << out;
        EXPECT_NE(out.find(c.chests), std::string::npos) << out;
        EXPECT_NE(out.find(c.bosses), std::string::npos) << out;
    }
    fs::remove_all(dir);
}

} // namespace
