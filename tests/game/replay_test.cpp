// Runs replay exactly: the same build, input script and seed give the same game, tick for
// tick, in this process and in two runs of the real program; another seed gives another
// game that still plays.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "objects/Enemy.hpp"
#include "objects/Level.hpp"
#include "objects/Player.hpp"
#include "platform/InputEvents.hpp"
#include "platform/InputScript.hpp"
#include "platform/SoftwareCanvas.hpp"
#include "platform/physics/Body.hpp"
#include "states/Play.hpp"
#include "support/TestGame.hpp"

namespace skarnel {
namespace {

namespace fs = std::filesystem;
using testing::Assets;
using testing::TempFolder;
using testing::TestGame;

constexpr long long kRunTicks = 11000;
constexpr long long kHashEvery = 600; // ticks between two physics hashes
constexpr int kQuiver = 10;           // the quiver of the record the runs start from
constexpr int kBombArrows = 6;        // its stock: room for dropped bomb arrows

/// The run's input: the title screen's PLAY, the archer's first line paged through, then
/// legs east and west along the road (rooms 0, 1, 2 and the woods 31, 32), jumping,
/// shooting and firing bomb arrows on a fixed beat the whole way.
std::string replayScript() {
    std::vector<std::pair<long long, std::string>> events;
    auto tap = [&](long long tick, const char* key, int hold) {
        events.emplace_back(tick, std::string("key down ") + key);
        events.emplace_back(tick + hold, std::string("key up ") + key);
    };
    events.emplace_back(200, "touch down 1 240 175"); // PLAY
    events.emplace_back(203, "touch up 1 240 175");
    long long t = 420;
    for (int i = 0; i < 12; ++i, t += 20)
        tap(t, "X", 2);
    const std::pair<const char*, int> legs[] = {
        {"Right", 2400}, {"Left", 1800}, {"Right", 600}, {"Left", 2400}, {"Right", 3000},
    };
    for (const auto& [direction, ticks] : legs) {
        events.emplace_back(t, std::string("key down ") + direction);
        const long long end = t + ticks;
        for (int beat = 0; t < end; ++beat, t += 16) {
            if (beat % 3 == 0) tap(t, "X", 2);   // jump
            if (beat % 4 == 1) tap(t, "Z", 8);   // a short draw
            if (beat % 17 == 5) tap(t, "C", 30); // a bomb arrow
        }
        events.emplace_back(t, std::string("key up ") + direction);
        t += 10;
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text = "# the replay check's run\n";
    for (const auto& [tick, action] : events)
        text += std::to_string(tick) + " " + action + "\n";
    return text;
}

InputScript parsedScript() {
    auto parsed = parseInputScript(replayScript(), "replay");
    EXPECT_TRUE(std::holds_alternative<InputScript>(parsed)) << std::get<std::string>(parsed);
    return std::holds_alternative<InputScript>(parsed) ? std::get<InputScript>(parsed)
                                                       : InputScript{};
}

/// The record the runs start from: no first play, a quiver with room for drops.
const char* kStartRecord =
    R"({"data": {"firstPlay": false, "maxBombArrows": 10, "bombArrows": 6}})";

struct Hasher {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    void add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i, v >>= 8) {
            h ^= v & 0xff;
            h *= 1099511628211ull;
        }
    }
    void add(double v) { add(std::bit_cast<std::uint64_t>(v)); }
};

/// What one run did and where it ended.
struct Played {
    std::vector<std::uint64_t> hashes; ///< at ticks 600, 1200, ...
    std::string end;                   ///< the end state, one field per line
    std::set<int> rooms;
    bool bombBlast = false;
    bool drop = false;
    bool kill = false;
    bool hurt = false;
};

/// The physics state of the play screen: position and velocity of every body, in the
/// space's order, and the random numbers drawn so far.
std::uint64_t physicsHash(Game& game) {
    Hasher h;
    h.add(game.random.draws());
    if (auto* play = dynamic_cast<Play*>(game.current_state)) {
        play->space.forEachBody([&h](Body& b) {
            h.add(b.position().x);
            h.add(b.position().y);
            h.add(b.velocity().x);
            h.add(b.velocity().y);
            h.add(b.rotation());
            h.add(b.angularVelocity());
        });
    }
    return h.h;
}

std::string endState(Game& game, TestGame& t) {
    std::ostringstream s;
    s.precision(17);
    s << "random draws " << game.random.draws() << "\n";
    s << "hearts " << game.life << "\n";
    LevelManager& lm = *game.levelManager;
    if (lm.level)
        s << "room " << lm.level->levelNumber << ", enemies " << lm.level->enemies.size() << "\n";
    if (lm.player) {
        const Player& p = *lm.player;
        s << "archer " << p.body.position().x << " " << p.body.position().y << " "
          << p.body.velocity().x << " " << p.body.velocity().y << "\n";
    }
    const SaveRecord& save = *game.saveFile;
    s << "entry " << save.levelNumber() << " " << save.lastDoorX() << " " << save.lastDoorY()
      << "\n";
    s << "bomb arrows " << save.bombArrows() << ", hearts saved " << save.playerLife() << "\n";
    std::ifstream disk(t.platform.saveFolder / "skarnelSave.json");
    s << "saved record:\n" << std::string(std::istreambuf_iterator<char>(disk), {});
    return s.str();
}

/// Plays the script on a fresh game with `seed`, from the record above.
Played play(std::uint64_t seed) {
    const InputScript script = parsedScript();
    SoftwareCanvas canvas{480, 270};
    TestGame t({}, Assets::Built, false);
    t.platform.renderer = canvas.renderer();
    t.game->random.reseed(seed);
    t.input.onTouch.add([&t](const std::vector<Touch>& all) { t.stage.dispatchTouches(all); });
    t.stage.addChild(*t.game);
    Game& game = *t.game;
    game.saveFile->setFirstPlay(false);
    game.saveFile->setMaxBombArrows(kQuiver);
    game.saveFile->setBombArrows(kBombArrows);

    Played run;
    std::size_t next = 0;
    double life = 0;
    for (long long tick = 1; tick <= kRunTicks; ++tick) {
        // As the program does: a tick's events come before its update.
        for (; next < script.events.size() && script.events[next].tick <= tick; ++next) {
            const ScriptedEvent& e = script.events[next];
            switch (e.kind) {
            case ScriptedEvent::Kind::KeyDown:
                t.input.pressKey(e.keyCode);
                break;
            case ScriptedEvent::Kind::KeyUp:
                t.input.releaseKey(e.keyCode);
                break;
            case ScriptedEvent::Kind::TouchDown:
                t.input.touchBegan(e.id, e.x, e.y);
                break;
            case ScriptedEvent::Kind::TouchUp:
                t.input.touchEnded(e.id, e.x, e.y);
                break;
            default:
                break;
            }
        }
        t.tick();
        if (tick % kHashEvery == 0) run.hashes.push_back(physicsHash(game));

        if (dynamic_cast<Play*>(game.current_state) == nullptr || !game.levelManager ||
            !game.levelManager->level)
            continue;
        LevelManager& lm = *game.levelManager;
        run.rooms.insert(lm.level->levelNumber);
        run.bombBlast = run.bombBlast || !lm.playerBombShotArray.empty();
        run.drop = run.drop || !lm.heartArray.empty() || !lm.bombArrowArray.empty();
        for (const Enemy* e : lm.level->enemies)
            run.kill = run.kill || e->life() <= 0;
        run.hurt = run.hurt || game.life < life;
        life = game.life;
    }
    run.end = endState(game, t);
    return run;
}

/// The tick of the first hash that differs, or 0 when all agree.
long long firstDifference(const Played& a, const Played& b) {
    for (std::size_t i = 0; i < a.hashes.size() && i < b.hashes.size(); ++i) {
        if (a.hashes[i] != b.hashes[i]) return static_cast<long long>(i + 1) * kHashEvery;
    }
    return a.hashes.size() == b.hashes.size() ? 0 : -1;
}

/// `drops`: whether the run must also have dropped something (drops are rolls of the seed).
void expectAGameThatPlays(const Played& r, bool drops) {
    if (drops) {
        EXPECT_TRUE(r.drop) << "something was dropped";
    }
    EXPECT_GE(r.rooms.size(), 3u) << "the archer got through doors";
    EXPECT_TRUE(r.bombBlast) << "a bomb arrow burst";
    EXPECT_TRUE(r.kill) << "an enemy was killed";
    EXPECT_TRUE(r.hurt) << "the archer was hit";
}

TEST(Replay, TheSameSeedAndScriptPlayTheSameGameAndAnotherSeedAnotherOne) {
    ASSERT_GE(parsedScript().events.back().tick, 10000);
    const Played first = play(Random::kDefaultSeed);
    const Played second = play(Random::kDefaultSeed);
    ASSERT_EQ(first.hashes.size(), static_cast<std::size_t>(kRunTicks / kHashEvery));
    EXPECT_EQ(firstDifference(first, second), 0) << "the first tick whose physics hash differs";
    EXPECT_EQ(first.end, second.end);
    EXPECT_EQ(first.rooms, second.rooms);
    expectAGameThatPlays(first, true);

    const Played other = play(Random::kDefaultSeed + 1);
    EXPECT_NE(firstDifference(first, other), 0) << "another seed, another game";
    EXPECT_NE(first.end, other.end);
    expectAGameThatPlays(other, false);
}

// ---- The real program ------------------------------------------------------------------

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in.good()) << file;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ProgramRun {
    std::string record;
    std::vector<std::string> screenshots;
};

ProgramRun runProgram(const fs::path& dir, const fs::path& script, const std::string& extra) {
    const std::vector<long long> shotTicks = {1000, 4000, 7000, 10999};
    fs::create_directories(dir / "save");
    std::ofstream(dir / "save" / "skarnelSave.json") << kStartRecord;
    std::string command = std::string(SKARNEL_BINARY_DIR) + "/skarnel --headless --frames " +
                          std::to_string(kRunTicks) + " --input " + script.string() +
                          " --save-dir " + (dir / "save").string() + " " + extra;
    for (long long tick : shotTicks) {
        command += " --screenshot " + std::to_string(tick) + ":" +
                   (dir / (std::to_string(tick) + ".png")).string();
    }
    command += " >/dev/null 2>" + (dir / "stderr.txt").string();
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n"
                                                               << fileBytes(dir / "stderr.txt");
    ProgramRun run;
    run.record = fileBytes(dir / "save" / "skarnelSave.json");
    for (long long tick : shotTicks)
        run.screenshots.push_back(fileBytes(dir / (std::to_string(tick) + ".png")));
    return run;
}

TEST(Replay, TwoRunsOfTheProgramWriteTheSameRecordAndScreenshots) {
    TempFolder folder("replay");
    const fs::path script = folder.path() / "replay.txt";
    std::ofstream(script) << replayScript();
    const ProgramRun a = runProgram(folder.path() / "a", script, "");
    const ProgramRun b = runProgram(folder.path() / "b", script, "");
    EXPECT_NE(a.record, kStartRecord) << "the run saved its progress";
    EXPECT_TRUE(a.record == b.record) << "the save records differ";
    ASSERT_EQ(a.screenshots.size(), b.screenshots.size());
    for (std::size_t i = 0; i < a.screenshots.size(); ++i) {
        EXPECT_FALSE(a.screenshots[i].empty());
        EXPECT_TRUE(a.screenshots[i] == b.screenshots[i]) << "screenshot " << i << " differs";
    }
    // A seed of its own: another game, replayed as exactly.
    const ProgramRun c = runProgram(folder.path() / "c", script, "--seed 7");
    const ProgramRun d = runProgram(folder.path() / "d", script, "--seed 7");
    EXPECT_TRUE(c.record == d.record && c.screenshots == d.screenshots);
    EXPECT_FALSE(c.screenshots == a.screenshots) << "--seed changed nothing";
}

} // namespace
} // namespace skarnel
