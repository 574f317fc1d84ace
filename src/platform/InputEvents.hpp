#pragma once
// Keyboard and touch input as the game sees it: key codes of its own, and touches in stage
// units with phases. The runtime feeds every SDL event to handle(); tests and game tests can
// call the press and touch functions directly.
//
// Keys: repeats are dropped, so a held key gives one key down. Escape and Android's back key
// both arrive as KEY_BACK.
// Touches: fingers and the mouse (id -1, only while a button is held: hover is no touch).
// Every change raises onTouch with all active touches: the one that changed is Began, Moved
// or Ended, the others Stationary. An ended touch is gone after that event.
#include <vector>

#include "platform/Listeners.hpp"
#include "platform/Touch.hpp"

union SDL_Event;

namespace skarnel {

// Key codes: the values of SDL's key codes, named here so that the game needs no SDL header.
inline constexpr int kKeyScancodeFlag = 1 << 30; // SDL's mark of keys without a character
inline constexpr int KEY_A = 'a';
inline constexpr int KEY_C = 'c';
inline constexpr int KEY_D = 'd';
inline constexpr int KEY_I = 'i';
inline constexpr int KEY_O = 'o';
inline constexpr int KEY_P = 'p';
inline constexpr int KEY_X = 'x';
inline constexpr int KEY_Z = 'z';
inline constexpr int KEY_SPACE = ' ';
inline constexpr int KEY_ENTER = '\r';
inline constexpr int KEY_RIGHT = 79 | kKeyScancodeFlag;
inline constexpr int KEY_LEFT = 80 | kKeyScancodeFlag;
inline constexpr int KEY_DOWN = 81 | kKeyScancodeFlag;
inline constexpr int KEY_UP = 82 | kKeyScancodeFlag;
/// The back key: Android's back key, and Escape on a desktop.
inline constexpr int KEY_BACK = 270 | kKeyScancodeFlag;

/// Id of the mouse's touch.
inline constexpr long long kMouseTouchId = -1;

/// Owns its listener lists and the list of active touches.
class InputEvents final {
public:
    InputEvents() = default;
    InputEvents(const InputEvents&) = delete;
    InputEvents& operator=(const InputEvents&) = delete;

    /// Sets how window positions map to stage units: the stage is shown in the window's
    /// letterbox (square pixels, bars where the shapes differ). Window sizes are in the units
    /// of SDL's mouse events (SDL_GetWindowSize).
    void setViewport(int windowWidth, int windowHeight, int stageWidth, int stageHeight);

    /// Translates one SDL event; true when it was keyboard, finger or mouse-button input.
    bool handle(const SDL_Event& event);

    /// A key went down (ignored while it is already down) or up.
    void pressKey(int keyCode);
    void releaseKey(int keyCode);
    /// Releases every held key, raising key up for each (focus lost).
    void releaseAllKeys();
    bool keyDown(int keyCode) const;

    /// A touch in stage units began, moved or ended. Unknown ids on move or end are ignored;
    /// a begin with an id already active is taken as a move.
    void touchBegan(long long id, double x, double y);
    void touchMoved(long long id, double x, double y);
    void touchEnded(long long id, double x, double y);
    /// Ends every active touch, one event each (focus lost).
    void cancelTouches();

    /// The active touches, all Stationary between events.
    const std::vector<Touch>& touches() const { return touches_; }

    Listeners<int> onKeyDown;
    Listeners<int> onKeyUp;
    /// Raised with every active touch after each change.
    Listeners<const std::vector<Touch>&> onTouch;

private:
    Touch* findTouch(long long id);
    void raiseTouches(long long changedId);

    double scaleX_ = 1; // stage units per window unit
    double scaleY_ = 1;
    int stageWidth_ = 0;
    int stageHeight_ = 0;
    int windowWidth_ = 0; // 0: no viewport set, fingers map straight to the stage
    int windowHeight_ = 0;
    int viewX_ = 0; // the stage's top-left corner in the window
    int viewY_ = 0;
    int mouseButtons_ = 0; // buttons held, as a bit set
    std::vector<int> heldKeys_;
    std::vector<Touch> touches_;
};

/// Sets the SDL hints input relies on (before SDL_Init): Android's back key arrives as a key
/// instead of leaving the app, and touches and mouse do not stand in for each other.
void setInputHints();

} // namespace skarnel
