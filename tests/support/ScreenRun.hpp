#pragma once
// A game on the built assets for the tests of the screens outside play: ticks until a
// screen has started, taps nodes, presses keys and reads the save file as it is on disk.
#include <optional>
#include <span>

#include "code/SaveRecord.hpp"
#include "platform/InputEvents.hpp"
#include "platform/Trace.hpp"
#include "states/Menu.hpp"
#include "support/TestGame.hpp"

namespace skarnel::testing {

struct ScreenRun {
    TraceCapture traces;
    TestGame t{{}, Assets::Built};

    template <typename S> S* screen() { return dynamic_cast<S*>(t.game->current_state); }

    /// Whether a screen's startState has run (the play screen reports it as started()).
    template <typename S> static bool hasStarted(S& s) {
        if constexpr (requires { s.stateStarted; }) {
            return s.stateStarted;
        } else {
            return s.started();
        }
    }

    /// Ticks until a screen of type S is current, started and no transition runs.
    template <typename S> S* startedScreen(int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (S* s = screen<S>(); s && hasStarted(*s) && !t.game->transitionRunning()) return s;
            t.tick();
        }
        return nullptr;
    }

    /// Loads, waits for the title screen, then changes to `state` and waits for its screen.
    template <typename S> S* open(int state) {
        if (!t.load()) return nullptr;
        if (!startedScreen<Menu>()) return nullptr;
        t.game->changeState(state, Game::FADE_TO_BLACK);
        return startedScreen<S>();
    }

    /// A finger down and up again at a node's centre on the stage, as the input layer sends it.
    void tap(const DisplayObject& node) {
        const Rect r = node.boundsIn(nullptr);
        tapAt(r.x + r.w / 2, r.y + r.h / 2);
    }
    void tapAt(double x, double y) {
        touch(TouchPhase::Began, x, y);
        t.tick();
        touch(TouchPhase::Ended, x, y);
        t.tick();
    }
    void touch(TouchPhase phase, double x, double y) {
        const Touch one{7, x, y, phase};
        t.stage.dispatchTouches(std::span<const Touch>(&one, 1));
    }
    void key(int code) {
        t.input.pressKey(code);
        t.tick();
        t.input.releaseKey(code);
    }
    /// The record as the save file on disk holds it.
    SaveRecord disk() const { return SaveRecord(kSaveName, t.platform.saveFolder); }
};

} // namespace skarnel::testing
