/*
 * Feeds hand-made SDL events to InputEvents and checks the keys and touches its listeners receive,
 * in stage units. The controller tests then climb in layers: a fake service checks how devices and
 * control changes are announced, PadTranslator is checked from SDL buttons and axes to control
 * ids, and SdlGameInput is run against SDL's virtual controllers. Most tests record what listeners
 * hear in a log and compare it whole, so an extra event fails as surely as a missing one. The
 * virtual pad tests must pump SDL's queue after each change before its effect can be seen.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/GameInput.hpp"
#include "platform/GamePad.hpp"
#include "platform/InputEvents.hpp"
#include "platform/SdlGameInput.hpp"

namespace skarnel {
namespace {

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}

// The event starts zeroed, so its which field is 0 and it counts as a real mouse; the test for
// finger-made events sets that field itself.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// state is a mask of the buttons held during the motion, unlike a button event, which names the
// one button that changed.
SDL_Event mouseMotion(int x, int y, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

/// Every touch event as the listener saw it.
struct TouchLog {
    std::vector<std::vector<Touch>> events;
    explicit TouchLog(InputEvents& input) {
        // Copies the list at the moment of the event, so later phase changes do not alter the
        // record. The listener holds this, so the log must not be moved or copied; declare it
        // after its input and raise nothing once it is gone.
        input.onTouch.add([this](const std::vector<Touch>& t) { events.push_back(t); });
    }
};

TEST(InputEvents, AHeldKeyGivesOneKeyDownAndBothBackKeysAreOne) {
    InputEvents input;
    std::vector<int> downs;
    std::vector<int> ups;
    input.onKeyDown.add([&](int k) { downs.push_back(k); });
    input.onKeyUp.add([&](int k) { ups.push_back(k); });

    input.handle(keyEvent(SDL_KEYDOWN, SDLK_x));
    for (int i = 0; i < 5; ++i)
        input.handle(keyEvent(SDL_KEYDOWN, SDLK_x, 1));
    // The repeat mark is 0 here, so only remembering that X is already down can suppress this
    // event.
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_x)); // a repeat without its mark: still held
    EXPECT_TRUE(input.keyDown(KEY_X));
    input.handle(keyEvent(SDL_KEYUP, SDLK_x));
    EXPECT_EQ(downs, std::vector<int>{KEY_X});
    EXPECT_EQ(ups, std::vector<int>{KEY_X});
    EXPECT_FALSE(input.keyDown(KEY_X));

    // Escape is released before the second back key goes down. Both give KEY_BACK, and since the
    // key was up in between, two presses are reported.
    downs.clear();
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    input.handle(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    input.handle(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    EXPECT_EQ(downs, (std::vector<int>{KEY_BACK, KEY_BACK, KEY_LEFT}));

    // The back key and Left are still held at this point, and releasing all keys has to report one
    // release for each.
    ups.clear();
    input.releaseAllKeys();
    EXPECT_EQ(ups.size(), 2u);
}

TEST(InputEvents, TheMouseIsATouchOnlyWhileAButtonIsHeld) {
    InputEvents input;
    // The window is twice the stage in both directions, so each stage position is half the pixel
    // position.
    input.setViewport(960, 540, 480, 270);
    TouchLog log(input);
    input.handle(mouseMotion(100, 50, 0)); // hover
    EXPECT_TRUE(log.events.empty());

    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    // The right button joins a touch the left one began, and its release further down leaves that
    // touch running. Only the last button to go up ends it.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_RIGHT)); // still one touch
    input.handle(mouseMotion(200, 500, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 200, 500, SDL_BUTTON_RIGHT));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 210, 510));
    input.handle(mouseMotion(300, 300, 0));
    // Six events went in after the hover and three came out: the second button's press and release
    // and the final hover add nothing.
    ASSERT_EQ(log.events.size(), 3u);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(log.events[i].size(), 1u);
        EXPECT_EQ(log.events[i][0].id, kMouseTouchId);
        EXPECT_EQ(log.events[i][0].phase, phases[i]);
    }
    EXPECT_DOUBLE_EQ(log.events[0][0].x, 50); // window pixels to stage units
    EXPECT_DOUBLE_EQ(log.events[0][0].y, 25);
    EXPECT_DOUBLE_EQ(log.events[2][0].x, 105);
    EXPECT_DOUBLE_EQ(log.events[2][0].y, 255);
    EXPECT_TRUE(input.touches().empty());

    // Mouse events that SDL makes up from fingers are not a second touch.
    SDL_Event fromFinger = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    fromFinger.button.which = SDL_TOUCH_MOUSEID;
    input.handle(fromFinger);
    EXPECT_EQ(log.events.size(), 3u);
}

TEST(InputEvents, AWindowOfAnotherShapeMapsThroughTheLetterbox) {
    InputEvents input;
    // A 480 x 270 stage in a window made 1920 x 800: drawn 1422 x 800 from x 249.
    input.setViewport(1920, 800, 480, 270);
    TouchLog log(input);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 249, 0));
    input.handle(mouseMotion(960, 400, SDL_BUTTON_LMASK));
    // 1671 = 249 + 1422, the right edge of the picture.
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 1671, 800));
    ASSERT_EQ(log.events.size(), 3u);
    const double stageUnitsPerPixel = 480.0 / 1422;
    EXPECT_DOUBLE_EQ(log.events[0][0].x, 0); // the stage's left edge, past the bar
    EXPECT_DOUBLE_EQ(log.events[0][0].y, 0);
    EXPECT_NEAR(log.events[1][0].x, (960 - 249) * stageUnitsPerPixel, 1e-9);
    EXPECT_NEAR(log.events[1][0].y, 400 * 270.0 / 800, 1e-9);
    EXPECT_NEAR(log.events[2][0].x, 480, 0.5);
    EXPECT_DOUBLE_EQ(log.events[2][0].y, 270);

    // Fingers come normalised to the window: the middle of the window is the stage's middle,
    // and a finger on the left bar lies left of the stage.
    input.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    // 0.05 * 1920 is pixel 96, which is 153 pixels left of the picture. The position is not
    // clamped to the stage, so it comes out negative.
    input.handle(finger(SDL_FINGERMOTION, 3, 0.05f, 0.5f));
    ASSERT_EQ(log.events.size(), 5u);
    EXPECT_NEAR(log.events[3][0].x, 240, 0.5);
    EXPECT_NEAR(log.events[3][0].y, 135, 1e-3);
    EXPECT_LT(log.events[4][0].x, 0);
}

TEST(InputEvents, TwoFingersOneLiftedLeaveTheOtherActive) {
    InputEvents input;
    input.setViewport(1920, 1080, 480, 270);
    TouchLog log(input);
    input.handle(finger(SDL_FINGERDOWN, 7, 0.1f, 0.9f));
    input.handle(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    input.handle(finger(SDL_FINGERUP, 7, 0.1f, 0.9f));
    input.handle(finger(SDL_FINGERMOTION, 8, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)); // lifted: nothing

    struct Expected {
        long long id;
        TouchPhase phase;
    };
    // Each event lists all fingers on the screen, not just the one that changed; the others are
    // Stationary. A lifted finger appears once more as Ended and is gone from the next event. The
    // fifth input, a motion of the lifted finger 7, has no row.
    const std::vector<std::vector<Expected>> expected = {
        {{7, TouchPhase::Began}},
        {{7, TouchPhase::Stationary}, {8, TouchPhase::Began}},
        {{7, TouchPhase::Ended}, {8, TouchPhase::Stationary}},
        {{8, TouchPhase::Moved}},
    };
    ASSERT_EQ(log.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(log.events[i].size(), expected[i].size()) << "event " << i;
        for (size_t j = 0; j < expected[i].size(); ++j) {
            EXPECT_EQ(log.events[i][j].id, expected[i][j].id) << "event " << i;
            EXPECT_EQ(log.events[i][j].phase, expected[i][j].phase) << "event " << i;
        }
    }
    // 0.1 * 1920 is pixel 192, and four pixels make one stage unit, so x is 48. The tolerance
    // covers SDL's float coordinates.
    EXPECT_NEAR(log.events[0][0].x, 48, 1e-4); // 0..1 of the window to stage units
    EXPECT_NEAR(log.events[0][0].y, 243, 1e-4);
    EXPECT_NEAR(log.events[3][0].x, 240, 1e-4);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].id, 8);
    // Moved belongs to the event alone; between events a finger that is still down reads as
    // Stationary.
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);

    // Cancelling reports the remaining finger as Ended, so a listener that follows touches is not
    // left with one that never finishes.
    input.cancelTouches();
    ASSERT_EQ(log.events.size(), 5u);
    EXPECT_EQ(log.events[4][0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input.touches().empty());
}

TEST(InputEvents, ListenersRemovedWhileRaisingDoNotRunAgain) {
    InputEvents input;
    int first = 0;
    int second = 0;
    // Declared ahead of both listeners so that the first can capture it by reference; it is filled
    // in before the key is pressed.
    Listeners<int>::Id secondId = 0;
    const auto firstId = input.onKeyDown.add([&](int) {
        ++first;
        input.onKeyDown.remove(secondId);
    });
    secondId = input.onKeyDown.add([&](int) { ++second; });
    // The second listener is removed while this very event is being raised, before its turn, and
    // must not run even this once.
    input.pressKey(KEY_A);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    input.onKeyDown.remove(firstId);
    EXPECT_TRUE(input.onKeyDown.empty());
}

// The log fixes the order as well as the content. A new device is already counted when its
// listener runs, and a removed one is no longer counted, though its name can still be read.
TEST(GameInput, AFakeControllersAttachChangeAndRemovalReachTheListeners) {
    FakeGameInput service;
    std::vector<std::string> log;
    service.onDeviceAdded.add([&](GameInputDevice& d) {
        log.push_back("added " + d.name() + " of " + std::to_string(service.numDevices()));
        // Changes are reported only while a device is enabled, so this has to come before the
        // first change the log expects.
        d.setEnabled(true);
        for (int i = 0; i < d.numControls(); ++i) {
            d.control(i)->onChange.add([&](GameInputControl& c) {
                // Hundredths as a whole number keep the log exact: -0.5 is written as -50.
                log.push_back(c.id() + "=" + std::to_string(static_cast<int>(c.value() * 100)));
            });
        }
    });
    service.onDeviceRemoved.add([&](GameInputDevice& d) {
        log.push_back("removed " + d.name() + ", " + std::to_string(service.numDevices()) +
                      " left");
    });

    GameInputDevice& pad = service.attach(kStandardPadName, standardPadControlIds());
    EXPECT_EQ(service.device(0), &pad);
    EXPECT_EQ(service.device(1), nullptr);
    EXPECT_TRUE(service.set(pad, "BUTTON_4", 1));
    EXPECT_TRUE(service.set(pad, "BUTTON_4", 1)); // no change, no event
    EXPECT_TRUE(service.set(pad, "AXIS_0", -0.5));
    // A standard pad has no control of this name, and set answers false for an unknown id. It
    // answers true for a known one even when the value stays the same.
    EXPECT_FALSE(service.set(pad, "BUTTON_96", 1));
    pad.setEnabled(false);
    EXPECT_TRUE(service.set(pad, "BUTTON_4", 0)); // disabled: kept, not reported
    EXPECT_EQ(pad.controlById("BUTTON_4")->value(), 0);
    service.remove(pad);
    EXPECT_EQ(service.numDevices(), 0);

    const std::vector<std::string> expected = {
        std::string("added ") + kStandardPadName + " of 1",
        "BUTTON_4=100",
        "AXIS_0=-50",
        std::string("removed ") + kStandardPadName + ", 0 left",
    };
    EXPECT_EQ(log, expected);
}

TEST(GamePad, EveryPadIsAStandardPadUnlessItIsAnOuyaOrAFire) {
    EXPECT_EQ(presentedPadName("PS4 Controller"), kStandardPadName);
    EXPECT_EQ(presentedPadName("Xbox 360 Controller"), kStandardPadName);
    EXPECT_EQ(presentedPadName(kOuyaPadName), kOuyaPadName);
    EXPECT_EQ(presentedPadName(kFirePadName), kFirePadName);
    EXPECT_EQ(presentedPadName("ouya game controller"), kStandardPadName); // exact names only

    struct Case {
        PadProfile profile;
        int sdlButton;
        const char* id;
    };
    // The same SDL button becomes a different control on each profile: A is BUTTON_4 on a standard
    // pad and BUTTON_96 on an Ouya.
    const Case buttons[] = {
        {PadProfile::Standard, SDL_CONTROLLER_BUTTON_A, "BUTTON_4"},
        {PadProfile::Standard, SDL_CONTROLLER_BUTTON_X, "BUTTON_6"},
        {PadProfile::Standard, SDL_CONTROLLER_BUTTON_Y, "BUTTON_7"},
        {PadProfile::Standard, SDL_CONTROLLER_BUTTON_START, "BUTTON_13"},
        {PadProfile::Standard, SDL_CONTROLLER_BUTTON_DPAD_UP, "BUTTON_16"},
        {PadProfile::Standard, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "BUTTON_19"},
        {PadProfile::Ouya, SDL_CONTROLLER_BUTTON_A, "BUTTON_96"},
        {PadProfile::Ouya, SDL_CONTROLLER_BUTTON_DPAD_LEFT, "BUTTON_109"},
        {PadProfile::Ouya, SDL_CONTROLLER_BUTTON_START, "BUTTON_107"},
        {PadProfile::Fire, SDL_CONTROLLER_BUTTON_X, "BUTTON_99"},
        {PadProfile::Fire, SDL_CONTROLLER_BUTTON_START, "BUTTON_108"},
    };
    // Each case has its own device and translator, so no button held in one case can colour the
    // next.
    for (const auto& c : buttons) {
        GameInputDevice device("pad", padControlIds(c.profile));
        PadTranslator pad(c.profile, device);
        pad.button(c.sdlButton, true);
        ASSERT_NE(device.controlById(c.id), nullptr) << c.id;
        EXPECT_EQ(device.controlById(c.id)->value(), 1.0) << c.id;
        pad.button(c.sdlButton, false);
        EXPECT_EQ(device.controlById(c.id)->value(), 0.0) << c.id;
    }

    GameInputDevice standard("pad", padControlIds(PadProfile::Standard));
    PadTranslator stick(PadProfile::Standard, standard);
    // SDL's range is lopsided, -32768 to 32767, yet both ends have to come out as exactly -1 and
    // 1. Half way, 16384, may miss 0.5 by a hair, hence the tolerance.
    stick.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    stick.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    stick.axis(SDL_CONTROLLER_AXIS_RIGHTX, 16384);
    EXPECT_EQ(standard.controlById("AXIS_1")->value(), -1.0);
    EXPECT_EQ(standard.controlById("AXIS_0")->value(), 1.0);
    EXPECT_NEAR(standard.controlById("AXIS_2")->value(), 0.5, 1e-4);

    // The Fire's d-pad is a hat of two axes.
    GameInputDevice fire(kFirePadName, padControlIds(PadProfile::Fire));
    PadTranslator hat(PadProfile::Fire, fire);
    // Left and right share one axis, so its value depends on both buttons: left alone gives -1,
    // both together 0, and letting go of left leaves right's 1. Resetting the axis to 0 on any
    // release would lose the button still held.
    hat.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(fire.controlById("AXIS_15")->value(), -1.0);
    hat.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(fire.controlById("AXIS_15")->value(), 0.0);
    hat.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(fire.controlById("AXIS_15")->value(), 1.0);
    hat.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_EQ(fire.controlById("AXIS_16")->value(), 1.0);
}

/// A virtual SDL game controller with a given name, for the SDL service's tests.
int attachVirtualPad(const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // As many axes and buttons as SDL's controller layout has, so the tests can use the
    // SDL_CONTROLLER constants directly as joystick indices.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    // Gives a device index, or a negative number on failure. The index is not the instance id,
    // which the tests look up from it.
    return SDL_JoystickAttachVirtualEx(&desc);
}

// Hands every waiting SDL event to the service. Polling also makes SDL read the joysticks, so a
// virtual button set beforehand turns into an event here.
void pump(SdlGameInput& service) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        service.handle(e);
}

// Starts SDL's controller subsystem for each test and shuts it down afterwards. The ASSERT in
// SetUp keeps the test body from running when SDL cannot start.
class SdlGameInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
};

TEST_F(SdlGameInputTest, APluggedInPadIsListedAnnouncedReportsAndLeaves) {
    SdlGameInput service;
    // Drains events that were waiting before the listeners exist, so the log starts with the pad
    // attached below.
    pump(service);
    std::vector<std::string> log;
    service.onDeviceAdded.add([&](GameInputDevice& d) {
        log.push_back("added " + d.name());
        d.setEnabled(true);
        // The result is used without a null check, which holds because the pad carries the Ouya
        // name; a standard pad has no BUTTON_96.
        d.controlById("BUTTON_96")->onChange.add([&](GameInputControl& c) {
            log.push_back(c.id() + "=" + std::to_string(int(c.value())));
        });
    });
    service.onDeviceRemoved.add([&](GameInputDevice& d) { log.push_back("removed " + d.name()); });

    const int index = attachVirtualPad(kOuyaPadName);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump(service);
    ASSERT_EQ(service.numDevices(), 1);
    // SDL finds a joystick by instance id only while it is open, so a result here also shows that
    // the service opened the pad.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    // Press and release need a pump each. SDL compares the button's state when it reads the pad,
    // so both changes before one pump would cancel out and leave no event.
    pump(service);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    pump(service);
    SDL_JoystickDetachVirtual(index);
    pump(service);
    EXPECT_EQ(service.numDevices(), 0);
    const std::vector<std::string> expected = {std::string("added ") + kOuyaPadName, "BUTTON_96=1",
                                               "BUTTON_96=0",
                                               std::string("removed ") + kOuyaPadName};
    EXPECT_EQ(log, expected);
}

TEST_F(SdlGameInputTest, APadPresentAtStartIsListedAtOnceAndAnnouncedOnce) {
    // Attached before the service is made, so the service has to find this pad by itself instead
    // of waiting for an event.
    const int index = attachVirtualPad("Some Brand Pad");
    ASSERT_GE(index, 0) << SDL_GetError();
    SdlGameInput service;
    ASSERT_EQ(service.numDevices(), 1);
    EXPECT_EQ(service.device(0)->name(), kStandardPadName);
    int announced = 0;
    service.onDeviceAdded.add([&](GameInputDevice&) { ++announced; });
    // SDL's own event for the pad arrives here, after the constructor has listed it. The service
    // has to announce it now without listing it twice.
    pump(service);
    SDL_Event again{};
    again.type = SDL_CONTROLLERDEVICEADDED;
    // For an added event, which holds the device index; the other controller events carry the
    // instance id there.
    again.cdevice.which = index;
    service.handle(again);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(service.numDevices(), 1);

    GameInputDevice& pad = *service.device(0);
    pad.setEnabled(true);
    std::vector<std::string> changes;
    for (int i = 0; i < pad.numControls(); ++i) {
        pad.control(i)->onChange.add([&](GameInputControl& c) { changes.push_back(c.id()); });
    }
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pump(service);
    std::sort(changes.begin(), changes.end()); // SDL reports axes and buttons in its own order
    // Two inputs, two changes: the remaining controls stay silent, and neither of these reports
    // twice.
    EXPECT_EQ(changes, (std::vector<std::string>{"AXIS_1", "BUTTON_18"}));
    EXPECT_EQ(pad.controlById("AXIS_1")->value(), -1.0);
    SDL_JoystickDetachVirtual(index);
    pump(service);
    EXPECT_EQ(service.numDevices(), 0);
}

} // namespace
} // namespace skarnel
