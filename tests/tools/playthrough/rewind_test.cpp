// Tries taken back. From the library's west door (room 9) on the way to the black knight,
// with four hearts: the plain bot dies again and again in the gallery beyond (room 11). With
// its failed tries taken back the run must get through to the knight's hall and beat the
// knight within three game minutes, and the input it kept, replayed alone by the game from the
// same save, must end in the very state the run ended in.
#include <gtest/gtest.h>

#include "RunCommand.hpp"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(Playthrough, TakesFailedTriesBackAndItsInputReplaysAlone) {
    const fs::path dir =
        fs::temp_directory_path() / ("skarnel-rewind-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string save = std::string(SKARNEL_PLAYTHROUGH_SAVES) + "/library.json";
    const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";
    std::string out;
    EXPECT_EQ(skarnel::testing::runCommand(env + SKARNEL_PLAYTHROUGH_BIN + " --from-save " + save +
                                               " --save-dir " + (dir / "save").string() +
                                               " --max-minutes 3 --record " +
                                               (dir / "input.txt").string() + " --state-out " +
                                               (dir / "end.json").string() + " 2>/dev/null",
                                           out),
              3)
        << out; // out of time
    auto figure = [&out](const std::string& name) {
        const std::size_t at = out.find(name);
        return at == std::string::npos ? -1 : std::stoi(out.substr(at + name.size()));
    };
    EXPECT_GT(figure("tries taken back "), 0) << out;
    EXPECT_EQ(figure("bosses beaten "), 2) << out; // the spider boss before, and the knight

    fs::create_directories(dir / "replay");
    fs::copy_file(save, dir / "replay" / "skarnelSave.json");
    std::string replay;
    skarnel::testing::runCommand(env + SKARNEL_GAME_BIN + " --headless --input " +
                                     (dir / "input.txt").string() + " --save-dir " +
                                     (dir / "replay").string() + " --state-out " +
                                     (dir / "replay.json").string() + " 2>/dev/null",
                                 replay);
    const std::string ran = skarnel::testing::readText(dir / "end.json");
    EXPECT_FALSE(ran.empty());
    EXPECT_EQ(skarnel::testing::readText(dir / "replay.json"), ran);
    fs::remove_all(dir);
}

} // namespace
