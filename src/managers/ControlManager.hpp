#pragma once
// The player's input as a small set of public flags that the game polls every frame: the
// keyboard, game controllers and the play screen's touch buttons write them, update() runs
// the tap timers. Keyboard (with the on-screen touch buttons) and a recognised controller
// are two modes; the mode changes at start and when controllers come and go.
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/GameInput.hpp"
#include "platform/Touch.hpp"

namespace skarnel {

class Game;
class Image;
class Play;

/// Refers to the game's input services; removes its own listeners when it goes.
class ControlManager final {
public:
    // Controller types.
    static constexpr int NOT_RECOGNIZED = 0;
    static constexpr int XBOX360 = 1;
    static constexpr int OUYA = 5;
    static constexpr int FIRE = 6;

    static constexpr double kStickDeadZone = 0.25; ///< |value| at or below reads 0
    static constexpr double kFirePadThreshold = 0.1;

    explicit ControlManager(Game& G);
    ~ControlManager();
    ControlManager(const ControlManager&) = delete;
    ControlManager& operator=(const ControlManager&) = delete;

    /// Runs the tap timers: once per frame by the root, a second time inside unpaused play.
    void update();

    /// The play screen whose HUD the input drives (not owned); cleared when it ends.
    Play* play = nullptr;
    /// Links the input to a play screen while it initialises.
    void init(Play& P) { play = &P; }

    // Held flags.
    bool dLeft = false, dRight = false, dUp = false, dDown = false;
    double ljX = 0, ljY = 0;
    bool b1 = false; ///< the jump button is held
    bool b2 = false; ///< the shoot button is held; letting go looses the arrow
    bool b3 = false; ///< the bomb-arrow button is held
    bool p = false;  ///< pause request, taken by the play screen

    // One-shot taps: on from the first update after a press for up to 17 updates, or
    // until a reader takes them. Screens and boxes only look; the archer takes them.
    bool b1Tap() const { return b1Tap_; } ///< the jump button was just pressed
    bool b2Tap() const { return b2Tap_; } ///< the shoot button was just pressed
    bool b3Tap() const { return b3Tap_; } ///< the bomb-arrow button was just pressed
    /// True if the jump tap was on; it is spent either way.
    bool takeJumpTap() { return std::exchange(b1Tap_, false); }
    /// True if the shoot tap was on; it is spent either way.
    bool takeShootTap() { return std::exchange(b2Tap_, false); }
    /// True if the bomb-arrow tap was on; it is spent either way.
    bool takeBombTap() { return std::exchange(b3Tap_, false); }
    /// True if a pause was asked for; the request is spent either way.
    bool takePauseRequest() { return std::exchange(p, false); }
    bool touching = false; ///< a finger was on the screen at the last touch event
    // Modes.
    bool controllerAdded = false;
    bool virtualButtonsAdded = false;
    bool keyboardAdded = false;

    int controlType() const { return controlType_; }

    // The keyboard map.
    void onKey(int keyCode);
    void offKey(int keyCode);
    /// Controller mode: every key-down's default action is suppressed.
    void preventKey(int keyCode);

    /// A press of b1, b2 or b3 from any source (1, 2, 3): restarts the button's tap timer
    /// when the flag was off, then holds the flag.
    void press(int button);
    void release(int button);

    // The touch buttons: zones in the bottom band of the stage, each a fixed rectangle.
    static constexpr double kTouchBand = 100; ///< units, height of the band above the bottom edge
    static constexpr double kLeftZoneRight = 75; ///< units from the left edge
    static constexpr double kRightZoneRight = 150;
    static constexpr double kJumpZoneInset = 75; ///< units from the right edge
    static constexpr double kShootZoneInset = 150;
    static constexpr double kBombZoneInset = 215;

    /// Shows the attached play screen's button pictures and starts listening to the stage's
    /// touches (installing twice listens once).
    void addTouchListener();
    /// Stops listening; the pictures keep their visibility.
    void removeTouchListener();
    bool touchListening() const { return touchListening_; }

private:
    void touchHandler(std::span<const Touch> touches);
    /// Brings one held flag to its zone's state; the picture follows while a play screen is
    /// attached. `button` is 1..3 for b1..b3 (press edges), 0 for a direction.
    void applyZone(bool zone, bool& flag, int button, Image* picture, const char* released,
                   const char* pressed);

    void handleDeviceAttached();
    void handleDeviceRemoved();
    void removeAllControllers();
    void deviceListener(GameInputControl& control);
    void scanDevices();
    void enterKeyboardMode();
    void installKeys();
    void uninstallKeys();
    void installPreventKey();
    void uninstallPreventKey();
    bool& buttonFlag(int button);

    Game& game;
    GameInput& controllerInput;
    GameInputDevice* device = nullptr;
    int controlType_ = NOT_RECOGNIZED;
    static constexpr int tapTimeout = 18; ///< updates
    std::array<int, 3> tapCounters_{tapTimeout, tapTimeout, tapTimeout};

    std::uint64_t keyDownId_ = 0, keyUpId_ = 0, preventId_ = 0;
    std::uint64_t attachedId_ = 0, removedId_ = 0;
    struct ControlListener {
        GameInputControl* control;
        std::uint64_t id;
    };
    std::vector<ControlListener> controlListeners_;

    bool b1Tap_ = false, b2Tap_ = false, b3Tap_ = false;

    // Zones held at the current touch event.
    bool vdLeft = false, vdRight = false;
    bool vb1 = false; ///< the jump zone
    bool vb2 = false; ///< the shoot zone
    bool vb3 = false; ///< the bomb-arrow zone
    bool touchListening_ = false;
};

} // namespace skarnel
