/*
 * Feeds simulated key and pad events to a ControlManager and checks the flags, taps and modes it
 * reports. Each test builds a Rig, attaches pads first if they should decide the starting mode,
 * then calls make(). Held flags follow the input at once, while a tap is looked at after update()
 * and lasts until a take call spends it or enough updates have passed.
 */
#include <gtest/gtest.h>

#include "managers/ControlManager.hpp"
#include "platform/GamePad.hpp"
#include "platform/InputEvents.hpp"
#include "support/TestGame.hpp"

namespace skarnel {
namespace {

using testing::TestGame;

// The game is declared before the manager, so it is destroyed after it and the reference given to
// ControlManager stays valid. The manager is null until make().
struct Rig {
    TestGame t{{}, testing::Assets::None, false};
    std::unique_ptr<ControlManager> c;
    void make() { c = std::make_unique<ControlManager>(*t.game); }
    // No update runs between press and release, so a tap seen afterwards must have outlived the
    // release.
    void key(int code) {
        t.input.pressKey(code);
        t.input.releaseKey(code);
    }
    /// Updates until the tap is gone; returns how many frames saw it on.
    int framesWithTap(int updatesPerFrame) {
        int seen = 0;
        // A fixed 40 frames, well beyond the 17 updates of a tap, so a tap that never ended would
        // return 40 instead of looping for ever.
        for (int frame = 0; frame < 40; ++frame) {
            c->update();
            if (c->b1Tap()) ++seen; // the reader looks between the two updates of a frame
            for (int i = 1; i < updatesPerFrame; ++i)
                c->update();
        }
        return seen;
    }
};

TEST(ControlManager, ATapLivesSeventeenUpdatesOrNineTwoUpdateFrames) {
    Rig r;
    r.make();
    EXPECT_TRUE(r.c->keyboardAdded);
    EXPECT_EQ(r.t.game->saveFile->showVirtualControls(), true);
    r.c->update();
    EXPECT_FALSE(r.c->b1Tap() || r.c->b2Tap() || r.c->b3Tap()); // nothing after start-up
    r.key(KEY_X); // pressed and released between frames
    EXPECT_EQ(r.framesWithTap(1), 17);
    r.key(KEY_X);
    // The reader looks after updates 1, 3, 5 and so on up to 17, which makes 9 looks at a tap of
    // 17 updates.
    EXPECT_EQ(r.framesWithTap(2), 9);
}

TEST(ControlManager, HeldButtonsGiveOneTapAndPIsJumpAndPause) {
    Rig r;
    r.make();
    r.t.input.pressKey(KEY_X);
    r.c->update();
    EXPECT_TRUE(r.c->b1Tap());
    r.c->takeJumpTap(); // a reader consumed it
    r.c->onKey(KEY_X);  // a repeat reaching the handler makes no new tap
    r.t.input.pressKey(KEY_P);
    EXPECT_TRUE(r.c->p);
    // X and P both drive jump and X is already held, so neither the repeat nor P may start a tap.
    // Twenty updates outlast the 17 of a tap.
    for (int i = 0; i < 20; ++i) {
        r.c->update();
        EXPECT_FALSE(r.c->b1Tap()) << i;
    }
    r.t.input.releaseKey(KEY_P);
    EXPECT_FALSE(r.c->p);
    EXPECT_FALSE(r.c->b1) << "P's release clears jump although X is still down";

    const std::pair<int, bool ControlManager::*> keys[] = {
        {KEY_A, &ControlManager::dLeft},  {KEY_LEFT, &ControlManager::dLeft},
        {KEY_D, &ControlManager::dRight}, {KEY_RIGHT, &ControlManager::dRight},
        {KEY_Z, &ControlManager::b2},     {KEY_O, &ControlManager::b2},
        {KEY_C, &ControlManager::b3},     {KEY_I, &ControlManager::b3},
    };
    for (const auto& [code, flag] : keys) {
        r.t.input.pressKey(code);
        EXPECT_TRUE((*r.c).*flag) << code;
        r.t.input.releaseKey(code);
        EXPECT_FALSE((*r.c).*flag) << code;
    }
}

TEST(ControlManager, EachTapIsTakenByItsOwnCallAndOnlyOnce) {
    Rig r;
    r.make();
    using Peek = bool (ControlManager::*)() const;
    using Take = bool (ControlManager::*)();
    const Peek peeks[] = {&ControlManager::b1Tap, &ControlManager::b2Tap, &ControlManager::b3Tap};
    const struct {
        int key;
        int button; // 1 jump, 2 shoot, 3 bomb arrow
        Take take;
    } cases[] = {
        {KEY_X, 1, &ControlManager::takeJumpTap},
        {KEY_Z, 2, &ControlManager::takeShootTap},
        {KEY_C, 3, &ControlManager::takeBombTap},
    };
    for (const auto& c : cases) {
        // The cases share one manager, so each must end with its tap spent; a leftover would show
        // in the next case's peeks.
        r.key(c.key);
        r.c->update();
        for (int b = 1; b <= 3; ++b) {
            EXPECT_EQ(((*r.c).*peeks[b - 1])(), b == c.button) << c.key << " tap " << b;
        }
        // The wrong take calls run first, while the tap is pending. Had one of them spent it, the
        // matching take below would return false.
        for (const auto& other : cases) {
            if (other.button == c.button) continue;
            EXPECT_FALSE(((*r.c).*other.take)()) << c.key;
        }
        EXPECT_TRUE(((*r.c).*c.take)()) << c.key;
        EXPECT_FALSE(((*r.c).*peeks[c.button - 1])()) << c.key;
        EXPECT_FALSE(((*r.c).*c.take)()) << c.key << ": spent";
    }
    r.t.input.pressKey(KEY_P);
    EXPECT_TRUE(r.c->takePauseRequest());
    EXPECT_FALSE(r.c->takePauseRequest()) << "one request, although P is still down";
}

TEST(ControlManager, PadsChooseTheModeAndTheirMap) {
    Rig r;
    GameInputDevice& pad = r.t.pads.attachSilently(kStandardPadName, standardPadControlIds());
    r.make();
    EXPECT_TRUE(r.c->controllerAdded);
    EXPECT_FALSE(r.c->keyboardAdded);
    EXPECT_EQ(r.t.game->saveFile->showVirtualControls(), false);
    r.t.input.pressKey(KEY_LEFT);
    EXPECT_FALSE(r.c->dLeft) << "keys do nothing in controller mode";

    r.t.pads.set(pad, "BUTTON_4", 1);
    EXPECT_TRUE(r.c->b1);
    r.c->update();
    EXPECT_TRUE(r.c->b1Tap());
    r.t.pads.set(pad, "BUTTON_4", 0);
    EXPECT_FALSE(r.c->b1);
    r.t.pads.set(pad, "BUTTON_17", 1);
    EXPECT_TRUE(r.c->dDown);
    // The dead zone includes its edge: 0.25 either way reads as 0, while 0.26 passes through
    // unscaled.
    for (const auto& [value, expected] :
         std::vector<std::pair<double, double>>{{0.25, 0}, {-0.25, 0}, {0.26, 0.26}, {-1, -1}}) {
        r.t.pads.set(pad, "AXIS_0", value);
        EXPECT_DOUBLE_EQ(r.c->ljX, expected) << value;
    }

    // An unknown device joins: keyboard and touch mode, with its controls ignored.
    GameInputDevice& other = r.t.pads.attach("Some Brand Pad", {"BUTTON_4"});
    EXPECT_FALSE(r.c->controllerAdded);
    EXPECT_TRUE(r.c->keyboardAdded);
    // LEFT has been down since the controller part of the test, so it is let up first to make the
    // next press a fresh one.
    r.t.input.releaseKey(KEY_LEFT);
    r.t.input.pressKey(KEY_LEFT);
    EXPECT_TRUE(r.c->dLeft);
    r.t.pads.remove(other);
    EXPECT_FALSE(r.c->controllerAdded) << "removal only rescans; the mode stays";
    r.t.pads.remove(pad);
    EXPECT_TRUE(r.c->keyboardAdded);

    // A Fire pad attached later: controller mode and its d-pad axes.
    GameInputDevice& fire = r.t.pads.attach(kFirePadName, padControlIds(PadProfile::Fire));
    EXPECT_TRUE(r.c->controllerAdded);
    EXPECT_EQ(r.c->controlType(), ControlManager::FIRE);
    r.t.pads.set(fire, "AXIS_15", -0.5);
    EXPECT_TRUE(r.c->dLeft);
    EXPECT_FALSE(r.c->dRight);
    // A deflection as small as 0.05 counts as centred, so neither vertical flag is set.
    r.t.pads.set(fire, "AXIS_16", 0.05);
    EXPECT_FALSE(r.c->dUp || r.c->dDown);
    r.t.pads.set(fire, "BUTTON_110", 1);
    EXPECT_TRUE(r.c->p);
}

} // namespace
} // namespace skarnel
