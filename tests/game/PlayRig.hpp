#pragma once
// A play screen for the archer's tests: the game on its built assets, two small rooms of
// the test's own joined by two door pairs, and a floor of the test's own that stays under
// every room. frame() runs one unpaused frame of the play screen.
#include <memory>
#include <vector>

#include "code/Game.hpp"
#include "objects/Player.hpp"
#include "platform/InputEvents.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"
#include "states/Play.hpp"
#include "support/TestGame.hpp"

namespace skarnel::testing {

struct PlayRig {
    static constexpr double kFloorTop =
        150; ///< world y of the floor's top: feet of a player at level y -138

    TestGame t{{}, Assets::Built};
    Body floor{BodyType::Static};
    std::vector<std::unique_ptr<Shape>> solids;
    std::unique_ptr<Play> play;
    LevelManager* lm = nullptr;
    bool loaded = false;

    PlayRig() {
        loaded = t.load();
        if (!loaded) return;
        Game& g = *t.game;
        // The title screen's start (which unpauses the game) comes before this play screen's.
        for (int i = 0; i < 120 && g.transitionRunning(); ++i)
            t.tick();
        // Two rooms side by side, each with a door in either wall; room 0's right door leads
        // to room 1's left door and room 0's left door to room 1's right door.
        g.levelArray = {
            {{"0", "0", "32", "18", "1"},
             {"door", "0", "30", "-150"},
             {"door", "0", "610", "-150"}},
            {{"640", "0", "32", "18", "1"},
             {"door", "1", "30", "-150"},
             {"door", "1", "610", "-150"}},
        };
        g.doorArray = {{0, 610, -150, 1, 30, -150},
                       {1, 30, -150, 0, 610, -150},
                       {0, 30, -150, 1, 610, -150},
                       {1, 610, -150, 0, 30, -150}};
        play = std::make_unique<Play>(g);
        lm = g.levelManager.get();
        t.stage.addChild(
            *play); // its init makes the archer and the room and registers the handlers
        g.gamePaused = false;
        floor.addType(g.collisionManager->floorCb);
        addSolid(-200, kFloorTop, 1200, 40);
        play->space.add(floor);
    }
    ~PlayRig() {
        if (lm) lm->removePlay();
    }

    Player& player() { return *lm->player; }
    Game& game() { return *t.game; }

    /// A solid rectangle of the room with its top-left corner at world (x, y).
    void addSolid(double x, double y, double w, double h) {
        auto s = std::make_unique<Shape>(Shape::Box{w, h, {x + w / 2, y + h / 2}});
        s->setFilter({groups::WORLD, groups::ALL});
        floor.attach(*s);
        solids.push_back(std::move(s));
    }

    /// One unpaused frame: the root (global clock, gameClock, input), then the play screen's.
    void frame() {
        t.tick();
        play->update();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    /// Enters play as the screen's start does and lets the archer settle on the floor.
    void enter() {
        lm->enterPlayer();
        frames(40);
        // The walk-in ends with the room's line, if it has one: read it through.
        for (int i = 0; i < 120 && lm->changing() && !play->talkTextOpen; ++i)
            frame();
        pageThroughTalk(*play, *game().controlManager, [this] { frame(); });
    }
    void press(int key) { t.input.pressKey(key); }
    void release(int key) { t.input.releaseKey(key); }
};

} // namespace skarnel::testing
