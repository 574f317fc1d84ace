// From the keep's blue hall after the dragon, with the fire arrows and bomb arrows: the
// hall's crawling gargoyle turns just short of the west door, where the archer comes in, and
// fires down at him from there once it is hit; past it and the hall's skeletons, the sky's
// heart chest and the blue wizard. The bot must get through to THE END with every chest and
// boss.
#include <gtest/gtest.h>

#include "RunCommand.hpp"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(Playthrough, FromTheKeepPastItsGargoyleThroughTheSkyToTheEnd) {
    const fs::path dir = fs::temp_directory_path() / ("skarnel-sky-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                                SKARNEL_PLAYTHROUGH_BIN + " --ending wizard --from-save " +
                                SKARNEL_PLAYTHROUGH_SAVES + "/sky.json --save-dir " +
                                (dir / "save").string() + " --tries 1 --max-minutes 15 2>/dev/null";
    std::string out;
    EXPECT_EQ(skarnel::testing::runCommand(command, out), 0) << out;
    EXPECT_NE(out.find("THE END reached"), std::string::npos) << out;
    EXPECT_NE(out.find("chests opened 19 of 19"), std::string::npos) << out;
    EXPECT_NE(out.find("bosses beaten 5 of 5"), std::string::npos) << out;
    fs::remove_all(dir);
}

} // namespace
