// skarnel_playthrough: plays the game from a fresh save to one of its endings, headless, by
// the keys a player would press, and reports the run. See README.md, "The playthrough".
#include "Bot.hpp"

#include <SDL.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
    "         [--from-save FILE] [--stop-at-boss] [--tries N] [--max-rewinds N]\n"
    "Plays from a fresh save (the save folder is emptied first) to the chosen ending.\n"
    "With --from-save the run starts from a copy of that save record instead (for working\n"
    "on one stretch of the game; a playthrough always starts fresh). With --stop-at-boss\n"
    "the run ends, with exit code 0, as soon as a boss is beaten.\n"
    "A try of a stretch (from a room entered, a chest opened or a boss beaten) in which the\n"
    "archer dies or stands too long is taken back and played again, up to --tries times\n"
    "(8; 1 never takes one back), at most --max-rewinds times in all (10000).\n"
    "Exit code 0 when the ending was reached, 3 when the run got stuck, 2 for bad flags.\n"
    "With --verbose the bot traces its rooms, goals, moves, shots and hurts; with the\n"
    "environment variable SKARNEL_BOT_DEBUG_FROM=TICK it also dumps the archer and every\n"
    "enemy for 60 ticks from that tick.\n";

/// What every process of a run shares.
struct Shared {
    int rewinds = 0;       ///< tries taken back
    long long stepped = 0; ///< ticks played in them
    int code = 1;          ///< the run's exit code, set by the process that ends it
};

/// The exit codes of a try that failed, and of a stretch whose every try failed.
constexpr int kTryFailed = 42;
constexpr int kStretchFailed = 43;

} // namespace

int main(int argc, char** argv) {
    using namespace skarnel;
    playthrough::BotOptions bot;
    std::string saveDir = "playthrough-save";
    std::string stateOut;
    std::string fromSave;
    std::string assets;
    std::string levels;
    int triesPerStretch = 8;
    int maxRewinds = 10000;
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
        else if (a == "--tries")
            triesPerStretch = std::max(1, std::atoi(value().c_str()));
        else if (a == "--max-rewinds")
            maxRewinds = std::max(0, std::atoi(value().c_str()));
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
    if (triesPerStretch <= 1) {
        const int code = runApp(run, [&player](skarnel::main& entry, Runtime& runtime) {
            player.afterTick(entry, runtime);
        });
        std::fputs(player.summary().c_str(), stdout);
        if (code != 0 && code != 3) return code;
        return player.reachedEnding() ? 0 : 3;
    }

    // Taking tries back. At the start of each stretch the process forks and stays, frozen
    // there, while its child plays the stretch as one try. A try that fails ends its process,
    // and the frozen one forks the next. A try that reaches the next stretch freezes there in
    // turn and tells its parent; the parent stays until the try after that one is through too,
    // so that a stretch whose every try fails sends its parent to a try of its own again. The
    // input of the run that ends is one unbroken run from a fresh start, and replays by itself.
    auto* shared = static_cast<Shared*>(
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (shared == MAP_FAILED) {
        std::perror("skarnel_playthrough: mmap");
        return 1;
    }
    *shared = Shared{};
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t top = ::getpid();
    int parentFd = -1;          // to the frozen parent: -1 once it has heard both messages
    bool parentRetries = false; // the frozen parent would try again were this stretch to fail
    bool playOnAnyway = true;   // this try is played on whatever befalls it (none before the first)
    long long stretchFrom = 0;
    bool audioClosed = false;
    // The first process waits for every later one, which it adopts, and ends with the run's code.
    auto finishFrozen = [&](int code) {
        if (::getpid() == top) {
            int status = 0;
            while (::waitpid(-1, &status, 0) > 0 || errno == EINTR) {
            }
            std::fflush(stdout);
            ::_exit(shared->code);
        }
        ::_exit(code);
    };
    auto tellParent = [&]() {
        if (parentFd < 0) return false;
        const char passed = 'p';
        [[maybe_unused]] const auto n = ::write(parentFd, &passed, 1);
        return true;
    };
    const int code = runApp(run, [&](skarnel::main& entry, Runtime& runtime) {
        if (player.atMilestone(entry)) {
            if (!audioClosed) {
                // The sound device's own thread would not survive a fork, so it is closed; the
                // game's sounds go on by the ticks, as in any headless run.
                for (SDL_AudioDeviceID id = 1; id < 8; ++id)
                    SDL_CloseAudioDevice(id);
                audioClosed = true;
            }
            tellParent(); // this try is through: the parent's first message
            for (int t = 0;; ++t) {
                if (t >= triesPerStretch && parentRetries) finishFrozen(kStretchFailed);
                std::fflush(stdout);
                std::fflush(stderr);
                int fds[2];
                if (::pipe(fds) != 0) {
                    std::perror("skarnel_playthrough: pipe");
                    ::_exit(1);
                }
                const pid_t child = ::fork();
                if (child < 0) {
                    std::perror("skarnel_playthrough: fork");
                    ::_exit(1);
                }
                if (child == 0) {
                    ::close(fds[0]);
                    if (parentFd >= 0) ::close(parentFd);
                    parentFd = fds[1];
                    parentRetries = t + 1 < triesPerStretch;
                    playOnAnyway = t >= triesPerStretch;
                    stretchFrom = runtime.tickCount();
                    // The try played on anyway is played as the first was.
                    player.setTry(playOnAnyway ? 0 : t);
                    break;
                }
                ::close(fds[1]);
                int heard = 0;
                char passed = 0;
                while (::read(fds[0], &passed, 1) == 1) {
                    if (++heard == 1) {
                        // The child froze at the next stretch: the parent may go.
                        if (tellParent()) {
                            ::close(parentFd);
                            parentFd = -1;
                            parentRetries = false;
                        }
                    } else {
                        // Its child is through that stretch too: nothing comes back here.
                        finishFrozen(0);
                    }
                }
                ::close(fds[0]);
                int status = 0;
                ::waitpid(child, &status, 0);
                const int exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                if (exit != kTryFailed && exit != kStretchFailed) finishFrozen(0);
                __atomic_add_fetch(&shared->rewinds, 1, __ATOMIC_SEQ_CST);
            }
        }
        player.afterTick(entry, runtime);
        if (!player.failed() || player.finished()) return;
        if (playOnAnyway || shared->rewinds >= maxRewinds) {
            player.playOn();
            return;
        }
        std::fprintf(stderr, "tick %lld: %s; the try is taken back\n", runtime.tickCount(),
                     player.whyFailed().c_str());
        __atomic_add_fetch(&shared->stepped, runtime.tickCount() - stretchFrom, __ATOMIC_SEQ_CST);
        std::fflush(stderr);
        ::_exit(kTryFailed);
    });
    player.setRewinds(shared->rewinds, shared->stepped + player.tick());
    std::fputs(player.summary().c_str(), stdout);
    std::fflush(stdout);
    shared->code = (code != 0 && code != 3) ? code : (player.reachedEnding() ? 0 : 3);
    // This process is the run's last try: the first one reports its code.
    finishFrozen(0);
}
