// The cost of a whole play frame (update, physics step, render) in the world's busiest rooms,
// and of rebuilding a room as a room change does, headless on the software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "code/LevelTables.hpp"
#include "managers/GraphicManager.hpp"
#include "managers/LevelManager.hpp"
#include "objects/Level.hpp"
#include "platform/Renderer.hpp"
#include "platform/SoftwareCanvas.hpp"
#include "states/Play.hpp"
#include "support/TestGame.hpp"

namespace skarnel {
namespace {

/// The real game on its built assets, in a play screen in `room`, entered by its first door.
struct PlayingGame {
    SoftwareCanvas canvas{480, 270};
    testing::TestGame t{{}, testing::Assets::Built, false};
    std::unique_ptr<Renderer> renderer;
    Play* play = nullptr;

    explicit PlayingGame(int room) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        t.platform.renderer = canvas.renderer();
        t.stage.addChild(*t.game);
        if (!t.load()) return;
        Game& g = *t.game;
        if (room >= static_cast<int>(g.levelArray.size())) return;
        for (const LevelRow& row : g.levelArray[static_cast<std::size_t>(room)]) {
            if (row.size() == 4 && row[0] == "door") {
                const int x = levelInt(row[2]);
                g.saveFile->setLastDoorX(x == 30 ? -4 : x + 34);
                g.saveFile->setLastDoorY(levelInt(row[3]) + 12);
                break;
            }
        }
        g.saveFile->setLevelNumber(room);
        for (int i = 0; i < 200 && g.transitionRunning(); ++i) t.tick();
        g.changeState(Game::PLAY_STATE, Game::FADE_TO_BLACK);
        play = dynamic_cast<Play*>(g.current_state);
        for (int i = 0; i < 200 && play && !play->started(); ++i) t.tick();
        renderer = std::make_unique<Renderer>(canvas.renderer());
    }
    ~PlayingGame() {
        renderer.reset();
        t.game.reset();
    }
};

void BM_PlayFrame(benchmark::State& state) {
    PlayingGame g(static_cast<int>(state.range(0)));
    if (!g.play || !g.play->started()) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    for (auto _ : state) {
        g.t.tick();
        g.renderer->render(g.t.stage);
    }
    state.counters["drawCalls"] = g.renderer->stats().drawCalls;
}
// Rooms 42 and 40 hold the most tiles; room 12 is a tall tower with the most objects.
BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(12)->Arg(42)->Unit(benchmark::kMicrosecond);

void BM_RoomRebuild(benchmark::State& state) {
    const int room = static_cast<int>(state.range(0));
    PlayingGame g(room);
    if (!g.play || !g.play->started()) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    Game& game = *g.t.game;
    const LevelRow& header = game.levelArray[static_cast<std::size_t>(room)][0];
    Level& level = *game.levelManager->level;
    for (auto _ : state) {
        game.graphicManager->cleanUp(); // as a room change gives the doodads back
        level.remove();
        level.add(room, levelInt(header[2]), levelInt(header[3]), levelInt(header[4]));
        g.renderer->render(g.t.stage); // the new tile layer is baked on its first draw
    }
}
BENCHMARK(BM_RoomRebuild)->Arg(12)->Arg(42)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace skarnel
