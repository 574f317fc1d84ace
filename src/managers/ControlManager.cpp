/*
 * Turns keys, game pads and touches into one shared set of control flags, so a reader of the flags
 * need not know which device set them. The device events switch between a controller mode and a
 * keyboard-and-touch mode by adding and removing handlers. Key, pad and touch handlers then write
 * the flags, with the three action buttons going through press, which also restarts a tap counter.
 * update must run once per tick to turn those counters into short tap flags.
 */
#include "managers/ControlManager.hpp"

#include <string>
#include <string_view>

#include "code/Game.hpp"
#include "platform/GamePad.hpp"
#include "platform/InputEvents.hpp"
#include "platform/Stage.hpp"
#include "platform/Trace.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

/// Which flag a control writes under a map.
enum class Target { None, B1, B2, B3, Left, Right, Up, Down, Pause, StickX, StickY, FireX, FireY };

// Looks the control id up in the table of the given pad type. The type matters because ids repeat
// between pads with other meanings: BUTTON_108 is Right under OUYA but Pause under FIRE. An id
// without a row, or an unrecognized type, gives None, which deviceListener ignores.
Target mapControl(int type, std::string_view id) {
    struct Row {
        std::string_view id;
        Target target;
    };
    static constexpr Row xbox[] = {
        {"BUTTON_4", Target::B1},    {"BUTTON_6", Target::B2},     {"BUTTON_7", Target::B3},
        {"BUTTON_18", Target::Left}, {"BUTTON_19", Target::Right}, {"BUTTON_16", Target::Up},
        {"BUTTON_17", Target::Down}, {"BUTTON_13", Target::Pause}, {"AXIS_0", Target::StickX},
        {"AXIS_1", Target::StickY},
    };
    static constexpr Row ouya[] = {
        {"BUTTON_96", Target::B1},    {"BUTTON_97", Target::B2},     {"BUTTON_98", Target::B3},
        {"BUTTON_109", Target::Left}, {"BUTTON_108", Target::Right}, {"BUTTON_104", Target::Up},
        {"BUTTON_105", Target::Down}, {"BUTTON_107", Target::Pause}, {"AXIS_0", Target::StickX},
        {"AXIS_1", Target::StickY},
    };
    static constexpr Row fire[] = {
        {"BUTTON_96", Target::B1},     {"BUTTON_99", Target::B2},  {"BUTTON_100", Target::B3},
        {"AXIS_15", Target::FireX},    {"AXIS_16", Target::FireY}, {"BUTTON_108", Target::Pause},
        {"BUTTON_110", Target::Pause}, {"AXIS_0", Target::StickX}, {"AXIS_1", Target::StickY},
    };
    // Linear search over one table; the generic parameter lets it take arrays of different
    // lengths.
    auto find = [id](const auto& rows) {
        for (const Row& r : rows) {
            if (r.id == id) return r.target;
        }
        return Target::None;
    };
    switch (type) {
    case ControlManager::XBOX360:
        return find(xbox);
    case ControlManager::OUYA:
        return find(ouya);
    case ControlManager::FIRE:
        return find(fire);
    default:
        return Target::None;
    }
}

// The whole name must match exactly; any other name leads scanDevices to fall back to keyboard
// mode.
int typeForName(const std::string& name) {
    if (name == kStandardPadName) return ControlManager::XBOX360;
    if (name == kOuyaPadName) return ControlManager::OUYA;
    if (name == kFirePadName) return ControlManager::FIRE;
    return ControlManager::NOT_RECOGNIZED;
}

} // namespace

// Subscribes to pads coming and going, then picks the starting mode from the pads already
// connected. The choice of virtual controls is written to the save file and flushed at once.
ControlManager::ControlManager(Game& G) : game(G), controllerInput(G.platform.gameInput) {
    attachedId_ =
        controllerInput.onDeviceAdded.add([this](GameInputDevice&) { handleDeviceAttached(); });
    removedId_ =
        controllerInput.onDeviceRemoved.add([this](GameInputDevice&) { handleDeviceRemoved(); });
    if (controllerInput.numDevices() > 0) {
        // The mode flags are set before scanDevices because the scan can change them again through
        // enterKeyboardMode.
        controllerAdded = true;
        virtualButtonsAdded = false;
        keyboardAdded = false;
        game.saveFile->setShowVirtualControls(false);
        game.saveFile->flush();
        scanDevices();
        installPreventKey();
    } else {
        controllerAdded = false;
        virtualButtonsAdded = true;
        keyboardAdded = true;
        game.saveFile->setShowVirtualControls(true);
        game.saveFile->flush();
        installKeys();
    }
}

// The registered callbacks capture this object, so each has to be taken off its source before the
// object goes away.
ControlManager::~ControlManager() {
    removeTouchListener();
    removeAllControllers();
    uninstallKeys();
    uninstallPreventKey();
    controllerInput.onDeviceAdded.remove(attachedId_);
    controllerInput.onDeviceRemoved.remove(removedId_);
}

// Advances the tap counters by one tick. With a timeout of 5, a press sets the counter to 0, the
// next update makes it 1 and raises the tap flag, 2 to 4 leave it raised, and 5 lowers it. The
// button's own flag plays no part, so a press released before the next update still gives a tap.
void ControlManager::update() {
    bool* taps[3] = {&b1Tap_, &b2Tap_, &b3Tap_};
    for (int i = 0; i < 3; ++i) {
        int& counter = tapCounters_[static_cast<std::size_t>(i)];
        // The counter stops at tapTimeout, so it neither overflows nor passes 1 again without a
        // new press.
        if (counter < tapTimeout) ++counter;
        if (counter == 1) {
            *taps[i] = true;
        } else if (counter >= tapTimeout) {
            *taps[i] = false;
        }
    }
}

// Any number other than 1 or 2 selects b3. Callers must stay within 1 to 3, since press also uses
// the number, less one, as an index.
bool& ControlManager::buttonFlag(int button) { return button == 1 ? b1 : button == 2 ? b2 : b3; }

void ControlManager::press(int button) {
    bool& flag = buttonFlag(button);
    // Only the change from up to down restarts the tap. A repeated key-down event or a further
    // change of a held pad button finds the flag set and leaves the counter alone.
    if (!flag) tapCounters_[static_cast<std::size_t>(button - 1)] = 0;
    flag = true;
}

void ControlManager::release(int button) { buttonFlag(button) = false; }

// Runs only while installKeys is in effect. A key handled here needs its counterpart in offKey, or
// its flag would stay set after the key is let go.
void ControlManager::onKey(int keyCode) {
    switch (keyCode) {
    case KEY_A:
    case KEY_LEFT:
        dLeft = true;
        break;
    case KEY_D:
    case KEY_RIGHT:
        dRight = true;
        break;
    case KEY_X:
        press(1);
        break;
    // This key drives two controls at once: button 1 and the flag that pads set through
    // Target::Pause.
    case KEY_P:
        press(1);
        p = true;
        break;
    case KEY_Z:
    case KEY_O:
        press(2);
        break;
    case KEY_C:
    case KEY_I:
        press(3);
        break;
    default:
        break;
    }
}

void ControlManager::offKey(int keyCode) {
    switch (keyCode) {
    case KEY_A:
    case KEY_LEFT:
        dLeft = false;
        break;
    case KEY_D:
    case KEY_RIGHT:
        dRight = false;
        break;
    case KEY_X:
        release(1);
        break;
    case KEY_P:
        release(1);
        p = false;
        break;
    case KEY_Z:
    case KEY_O:
        release(2);
        break;
    case KEY_C:
    case KEY_I:
        release(3);
        break;
    default:
        break;
    }
}

// Writes a trace line and touches no flag. Keys have no effect in controller mode because onKey
// and offKey are not registered then.
void ControlManager::preventKey(int keyCode) {
    trace("key " + std::to_string(keyCode) + " held back: controller mode");
}

// An id of 0 stands for "not registered". The checks make repeated calls harmless; a second
// registration would overwrite the id needed to remove the first.
void ControlManager::installKeys() {
    if (keyDownId_ == 0)
        keyDownId_ = game.platform.input.onKeyDown.add([this](int k) { onKey(k); });
    if (keyUpId_ == 0) keyUpId_ = game.platform.input.onKeyUp.add([this](int k) { offKey(k); });
}

void ControlManager::uninstallKeys() {
    if (keyDownId_ != 0) game.platform.input.onKeyDown.remove(keyDownId_);
    if (keyUpId_ != 0) game.platform.input.onKeyUp.remove(keyUpId_);
    keyDownId_ = keyUpId_ = 0;
}

void ControlManager::installPreventKey() {
    if (preventId_ == 0)
        preventId_ = game.platform.input.onKeyDown.add([this](int k) { preventKey(k); });
}

void ControlManager::uninstallPreventKey() {
    if (preventId_ != 0) game.platform.input.onKeyDown.remove(preventId_);
    preventId_ = 0;
}

// Reached when the last pad is gone or a pad's name is not recognized. It may run several times in
// a row, as the install steps check for themselves whether they are already done.
void ControlManager::enterKeyboardMode() {
    // Tested before the flag is cleared on the next line, which would otherwise leave the tracing
    // handler registered.
    if (controllerAdded) uninstallPreventKey();
    controllerAdded = false;
    virtualButtonsAdded = true;
    keyboardAdded = true;
    // The touch buttons belong to the play screen, so without one only the mode flag above is set.
    if (play) addTouchListener();
    installKeys();
}

// Enables each pad and listens to all its controls. Existing listeners must have been removed
// first, as the device handlers do, or one change would be reported twice.
void ControlManager::scanDevices() {
    for (int i = 0; i < controllerInput.numDevices(); ++i) {
        device = controllerInput.device(i);
        device->setEnabled(true);
        controlType_ = typeForName(device->name());
        if (controlType_ == NOT_RECOGNIZED) enterKeyboardMode();
        for (int c = 0; c < device->numControls(); ++c) {
            GameInputControl* control = device->control(c);
            const auto id = control->onChange.add(
                [this](GameInputControl& changed) { deviceListener(changed); });
            // The id is kept with its control because removeAllControllers needs both to
            // unsubscribe.
            controlListeners_.push_back({control, id});
        }
    }
}

// Unsubscribes from every control and disables the connected pads; scanDevices enables them again.
void ControlManager::removeAllControllers() {
    for (const ControlListener& l : controlListeners_)
        l.control->onChange.remove(l.id);
    controlListeners_.clear();
    for (int i = 0; i < controllerInput.numDevices(); ++i)
        controllerInput.device(i)->setEnabled(false);
}

// Starts from a clean slate and rescans all pads, not just the new one. The switch to controller
// mode comes before the scan, so that an unrecognized name found there can still switch back to
// the keyboard.
void ControlManager::handleDeviceAttached() {
    removeAllControllers();
    if (controllerInput.numDevices() > 0) {
        if (!controllerAdded) {
            controllerAdded = true;
            installPreventKey();
        }
        if (virtualButtonsAdded) {
            virtualButtonsAdded = false;
            removeTouchListener();
            if (play) play->virtualButtonContainer.visible = false;
        }
        if (keyboardAdded) {
            keyboardAdded = false;
            uninstallKeys();
        }
    }
    scanDevices();
}

// Pads that remain are scanned afresh and the mode stays; with none left, keyboard and touch take
// over.
void ControlManager::handleDeviceRemoved() {
    removeAllControllers();
    if (controllerInput.numDevices() > 0) {
        scanDevices();
        return;
    }
    enterKeyboardMode();
}

void ControlManager::deviceListener(GameInputControl& control) {
    const Target target = mapControl(controlType_, control.id());
    const double v = control.value();
    const bool pressed = v > 0;
    // Inside the dead zone, bounds included, a stick reads 0; beyond it the raw value passes
    // through without rescaling.
    const auto stick = [](double value) {
        return value > kStickDeadZone || value < -kStickDeadZone ? value : 0.0;
    };
    switch (target) {
    case Target::None:
        break;
    case Target::B1:
        pressed ? press(1) : release(1);
        break;
    case Target::B2:
        pressed ? press(2) : release(2);
        break;
    case Target::B3:
        pressed ? press(3) : release(3);
        break;
    case Target::Left:
        dLeft = pressed;
        break;
    case Target::Right:
        dRight = pressed;
        break;
    case Target::Up:
        dUp = pressed;
        break;
    case Target::Down:
        dDown = pressed;
        break;
    case Target::Pause:
        p = pressed;
        break;
    case Target::StickX:
        ljX = stick(v);
        break;
    case Target::StickY:
        ljY = stick(v);
        break;
    case Target::FireX:
        // One axis carries both directions, so both flags are written at each change: moving back
        // to the centre clears whichever was set.
        dLeft = v < -kFirePadThreshold;
        dRight = v > kFirePadThreshold;
        break;
    case Target::FireY:
        dUp = v < -kFirePadThreshold;
        dDown = v > kFirePadThreshold;
        break;
    }
}

void ControlManager::addTouchListener() {
    // Done before the early return, so the current play screen shows its buttons even when the
    // listener is already in place.
    if (play) play->virtualButtonContainer.visible = true;
    if (touchListening_) return;
    touchListening_ = true;
    game.platform.stage.onTouchEvent(
        [this](std::span<const Touch> touches) { touchHandler(touches); });
}

void ControlManager::removeTouchListener() {
    // Without this guard the call would clear the stage's touch callback even when this object had
    // not set it.
    if (!touchListening_) return;
    touchListening_ = false;
    game.platform.stage.onTouchEvent({});
}

// Every finger of the event is gathered first, then each button is brought to the state of
// its zone once, so two fingers in one zone are one press and a held button gets no new tap
// while other fingers move.
void ControlManager::touchHandler(std::span<const Touch> touches) {
    vdLeft = vdRight = vb1 = vb2 = vb3 = false;
    touching = false;
    const double w = game.deviceWidth;
    const double h = game.deviceHeight;
    for (const Touch& t : touches) {
        // A lifted finger is left out, so its zone stays false and applyZone releases the button.
        if (t.phase == TouchPhase::Ended) continue;
        // Set before the band test: a finger anywhere on the stage counts as touching, though only
        // the bottom band holds buttons.
        touching = true;
        if (!(t.y > h - kTouchBand)) continue;
        // Strict bounds: a touch on a bound is in no zone. Tested left, right, shoot, jump,
        // bomb arrow; the zones do not overlap for any stage width of at least 480.
        if (t.x > 0 && t.x < kLeftZoneRight) {
            vdLeft = true;
        } else if (t.x > kLeftZoneRight && t.x < kRightZoneRight) {
            vdRight = true;
        } else if (t.x > w - kShootZoneInset && t.x < w - kJumpZoneInset) {
            vb2 = true;
        } else if (t.x > w - kJumpZoneInset) {
            // This zone has no right bound and runs on to the edge of the stage.
            vb1 = true;
        } else if (t.x > w - kBombZoneInset && t.x < w - kShootZoneInset) {
            vb3 = true;
        }
    }
    Play* P = play;
    // Button number 0 marks a direction, which has no tap counter. The pictures are null without a
    // play screen, and the flags still follow the zones.
    applyZone(vdLeft, dLeft, 0, P ? &P->leftButtonImage : nullptr, "virtualButtonArrow",
              "virtualButtonArrowDown");
    applyZone(vdRight, dRight, 0, P ? &P->rightButtonImage : nullptr, "virtualButtonArrow",
              "virtualButtonArrowDown");
    applyZone(vb1, b1, 1, P ? &P->jumpButtonImage : nullptr, "virtualButtonArrow",
              "virtualButtonArrowDown");
    applyZone(vb2, b2, 2, P ? &P->attackButtonImage : nullptr, "virtualButtonAttack",
              "virtualButtonAttackDown");
    // Without bomb arrows the bomb button does nothing and keeps its empty-stock picture.
    if (game.saveFile->bombArrows() > 0) {
        applyZone(vb3, b3, 3, P ? &P->bombArrowImage : nullptr, "virtualButtonBomb",
                  "virtualButtonBombDown");
    }
}

void ControlManager::applyZone(bool zone, bool& flag, int button, Image* picture,
                               const char* released, const char* pressed) {
    if (zone == flag) return; // already in the zone's state: flag and picture stay
    if (zone) {
        if (button != 0) {
            // press sets the flag itself. Setting it here beforehand would make press take the
            // button as held and skip the tap.
            press(button);
        } else {
            flag = true;
        }
    } else {
        flag = false;
    }
    if (picture) picture->setTexture(game.assets->texture(zone ? pressed : released));
}

} // namespace skarnel
