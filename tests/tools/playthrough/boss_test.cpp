// Each boss fight of the playthrough bot, started at the boss room's door with what the
// archer holds at that point of the world's order: the bot must win it from input alone,
// within a few game minutes, however many tries it takes.
#include <gtest/gtest.h>

#include "RunCommand.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Fight {
    const char* save;   ///< tests/tools/playthrough/saves/<save>.json
    const char* ending; ///< the run's ending
    int slot;           ///< the boss's slot in bossData, or -1 for the dragon stone
    bool ends;          ///< the win ends the game: the run goes on to "THE END"
};

/// bossData[slot] of a save record, or -1 when it cannot be read.
int bossBeaten(const fs::path& save, int slot) {
    std::ifstream in(save);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    std::size_t at = text.find("\"bossData\"");
    if (at == std::string::npos || (at = text.find('[', at)) == std::string::npos) return -1;
    int value = -1;
    for (int i = 0; i <= slot; ++i) {
        at = text.find_first_of("01", at + 1);
        if (at == std::string::npos) return -1;
        value = text[at] - '0';
    }
    return value;
}

TEST(Playthrough, WinsEachBossFightFromItsDoor) {
    const Fight fights[] = {
        {"knight", "wizard", 2, false},
        {"scorpion", "wizard", 1, false},
        {"dragon", "wizard", 3, false},
        {"wizard", "wizard", 4, true},
    };
    constexpr long long kMaxTicks = 3 * 60 * 60; // three game minutes
    for (const Fight& f : fights) {
        SCOPED_TRACE(f.save);
        const fs::path dir =
            fs::temp_directory_path() / ("skarnel-boss-" + std::to_string(::getpid()) + f.save);
        fs::remove_all(dir);
        const std::string command =
            std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + SKARNEL_PLAYTHROUGH_BIN +
            " --ending " + f.ending + " --from-save " + SKARNEL_PLAYTHROUGH_SAVES + "/" + f.save +
            ".json --save-dir " + (dir / "save").string() + " --max-minutes 3 --tries 1" +
            (f.ends ? "" : " --stop-at-boss") + " 2>/dev/null";
        std::string out;
        EXPECT_EQ(skarnel::testing::runCommand(command, out), 0) << out;
        long long ticks = -1;
        const std::size_t at = out.find("game minutes (");
        ASSERT_NE(at, std::string::npos) << out;
        std::sscanf(out.c_str() + at, "game minutes (%lld ticks)", &ticks);
        EXPECT_GT(ticks, 0) << out;
        EXPECT_LT(ticks, kMaxTicks) << out;
        if (f.slot >= 0) {
            EXPECT_EQ(bossBeaten(dir / "save" / "skarnelSave.json", f.slot), 1) << out;
        }
        if (f.ends) {
            EXPECT_NE(out.find("THE END reached"), std::string::npos) << out;
        }
        fs::remove_all(dir);
    }
}

} // namespace
