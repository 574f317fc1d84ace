// skarnel_playthrough: plays the game from a fresh save to one of its endings, headless, by
// the keys a player would press, and reports the run. See README.md, "The playthrough".
#include "Bot.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.hpp"
#include "code/SaveRecord.hpp"
#include "platform/RunOptions.hpp"
#include "platform/Runtime.hpp"

namespace {

const char* kUsage =
    "usage: skarnel_playthrough [--ending wizard|stone] [--save-dir DIR] [--record FILE]\n"
    "         [--shots DIR] [--stuck-seconds N] [--idle-minutes N] [--max-minutes N] [--levels "
    "FILE] [--state-out "
    "FILE] [--verbose]\n"
    "         [--from-save FILE] [--stop-at-boss]\n"
    "Plays from a fresh save (the save folder is emptied first) to the chosen ending.\n"
    "With --from-save the run starts from a copy of that save record instead (for working\n"
    "on one stretch of the game; a playthrough always starts fresh). With --stop-at-boss\n"
    "the run ends, with exit code 0, as soon as a boss is beaten.\n"
    "Exit code 0 when the ending was reached, 3 when the run got stuck, 2 for bad flags.\n"
    "With --verbose the bot traces its rooms, goals, moves, shots and hurts; with the\n"
    "environment variable SKARNEL_BOT_DEBUG_FROM=TICK it also dumps the archer and every\n"
    "enemy for 60 ticks from that tick.\n";

} // namespace

int main(int argc, char** argv) {
    using namespace skarnel;
    playthrough::BotOptions bot;
    std::string saveDir = "playthrough-save";
    std::string stateOut;
    std::string fromSave;
    std::string assets;
    std::string levels;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "skarnel_playthrough: %s needs a value\n%s", a.c_str(),
                             kUsage);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--ending") {
            const std::string e = value();
            if (e == "wizard")
                bot.ending = playthrough::Ending::Wizard;
            else if (e == "stone")
                bot.ending = playthrough::Ending::Stone;
            else {
                std::fprintf(stderr, "skarnel_playthrough: unknown ending %s\n", e.c_str());
                return 2;
            }
        } else if (a == "--save-dir")
            saveDir = value();
        else if (a == "--record")
            bot.recordFile = value();
        else if (a == "--shots")
            bot.shotsDir = value();
        else if (a == "--stuck-seconds")
            bot.stuckTicks = std::atoll(value().c_str()) * 60;
        else if (a == "--idle-minutes")
            bot.idleTicks = std::atoll(value().c_str()) * 3600;
        else if (a == "--max-minutes")
            bot.maxTicks = std::atoll(value().c_str()) * 3600;
        else if (a == "--levels")
            levels = value();
        else if (a == "--verbose")
            bot.verbose = true;
        else if (a == "--state-out")
            stateOut = value();
        else if (a == "--from-save")
            fromSave = value();
        else if (a == "--assets")
            assets = value();
        else if (a == "--stop-at-boss")
            bot.stopAtBoss = true;
        else {
            std::fprintf(stderr, "skarnel_playthrough: unknown flag %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    // The route is planned on the world the game plays.
    if (levels.empty())
        levels = ((assets.empty() ? Runtime::executableFolder() / "assets"
                                  : std::filesystem::path(assets)) /
                  "game" / "levels.xml")
                     .string();
    std::ifstream in(levels);
    if (!in) {
        std::fprintf(stderr, "skarnel_playthrough: cannot read %s\n", levels.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<world::ReadProblem> problems;
    const world::Document doc = world::readXml(text.str(), problems);

    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
    std::filesystem::create_directories(saveDir, ec);
    if (!fromSave.empty() &&
        !std::filesystem::copy_file(
            fromSave, std::filesystem::path(saveDir) / (std::string(kSaveName) + ".json"), ec)) {
        std::fprintf(stderr, "skarnel_playthrough: cannot copy %s\n", fromSave.c_str());
        return 2;
    }
    if (!bot.shotsDir.empty()) std::filesystem::create_directories(bot.shotsDir, ec);

    RunOptions run;
    run.headless = true;
    run.saveDir = saveDir;
    run.stateOutFile = stateOut;
    run.assetsDir = assets;
    playthrough::Bot player(doc, bot);
    const int code = runApp(run, [&player](skarnel::main& entry, Runtime& runtime) {
        player.afterTick(entry, runtime);
    });
    std::fputs(player.summary().c_str(), stdout);
    if (code != 0 && code != 3) return code;
    return player.reachedEnding() ? 0 : 3;
}
