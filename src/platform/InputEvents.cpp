/*
 * Turns SDL key, finger and mouse events into the game's own key codes and stage-unit touches.
 * handle() filters and converts an event, then goes through the same press, release and touch
 * functions that other code can call directly. Those functions update heldKeys_ and touches_ and
 * raise the listeners; the touch functions all end in raiseTouches(), which settles the phases.
 * The window mapping is computed once in setViewport(), so it has to be called again when the
 * window or stage size changes.
 */
#include "platform/InputEvents.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/StageSize.hpp"

namespace skarnel {

// The header spells these codes out as plain numbers to stay free of SDL, so a mismatch with SDL's
// values has to stop the build here.
static_assert(KEY_A == SDLK_a && KEY_C == SDLK_c && KEY_D == SDLK_d && KEY_I == SDLK_i &&
              KEY_O == SDLK_o && KEY_P == SDLK_p && KEY_X == SDLK_x && KEY_Z == SDLK_z);
static_assert(KEY_SPACE == SDLK_SPACE && KEY_ENTER == SDLK_RETURN);
static_assert(KEY_LEFT == SDLK_LEFT && KEY_RIGHT == SDLK_RIGHT && KEY_UP == SDLK_UP &&
              KEY_DOWN == SDLK_DOWN);
static_assert(KEY_BACK == SDLK_AC_BACK);

namespace {

// Folds two SDL keys into KEY_BACK; any other key passes through with its SDL value, which the
// assertions above rely on.
int gameKeyCode(SDL_Keycode sym) {
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) return KEY_BACK;
    return static_cast<int>(sym);
}

} // namespace

void setInputHints() {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void InputEvents::setViewport(int windowWidth, int windowHeight, int stageWidth, int stageHeight) {
    stageWidth_ = stageWidth;
    stageHeight_ = stageHeight;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    // The stage is shown in the window's letterbox, so window points map through it.
    const StageView view = letterbox(windowWidth, windowHeight, stageWidth, stageHeight);
    viewX_ = view.x;
    viewY_ = view.y;
    // Stage units per window unit: a stage 800 wide in a view 1600 wide gives 0.5. An empty view
    // gets 1.0, which avoids a division by zero.
    scaleX_ = view.width > 0 ? static_cast<double>(stageWidth) / view.width : 1.0;
    scaleY_ = view.height > 0 ? static_cast<double>(stageHeight) / view.height : 1.0;
}

bool InputEvents::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
        if (event.key.repeat == 0) pressKey(gameKeyCode(event.key.keysym.sym));
        return true;
    case SDL_KEYUP:
        releaseKey(gameKeyCode(event.key.keysym.sym));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true; // a mouse in disguise
        const long long id = static_cast<long long>(event.tfinger.fingerId);
        // Fingers come normalised to the window.
        const double x = windowWidth_ > 0 ? (event.tfinger.x * windowWidth_ - viewX_) * scaleX_
                                          : event.tfinger.x * stageWidth_;
        // With a window 1000 high, viewY_ 100 and scaleY_ 0.5, a finger at 0.5 lands on (500 -
        // 100) * 0.5 = 200. Fingers on the bars give positions outside the stage.
        const double y = windowHeight_ > 0 ? (event.tfinger.y * windowHeight_ - viewY_) * scaleY_
                                           : event.tfinger.y * stageHeight_;
        if (event.type == SDL_FINGERDOWN)
            touchBegan(id, x, y);
        else if (event.type == SDL_FINGERMOTION)
            touchMoved(id, x, y);
        else
            touchEnded(id, x, y);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) return true; // a finger in disguise
        // One bit per button: button 1 gives 2, button 3 gives 8. The mask keeps the shift within
        // the width of an int.
        const int bit = 1 << (event.button.button & 31);
        const double x = (event.button.x - viewX_) * scaleX_;
        const double y = (event.button.y - viewY_) * scaleY_;
        const int before = mouseButtons_;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            mouseButtons_ |= bit;
            // All buttons share one touch: the first press begins it, further presses just add
            // their bit.
            if (before == 0) touchBegan(kMouseTouchId, x, y);
        } else {
            mouseButtons_ &= ~bit;
            // Ends with the last held button. Testing `before` ignores the release of a button
            // whose press was not seen here.
            if (before != 0 && mouseButtons_ == 0) touchEnded(kMouseTouchId, x, y);
        }
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
        // Hover is no touch: only a drag with a button held moves the mouse's touch.
        if (mouseButtons_ != 0) {
            touchMoved(kMouseTouchId, (event.motion.x - viewX_) * scaleX_,
                       (event.motion.y - viewY_) * scaleY_);
        }
        return true;
    default:
        return false;
    }
}

void InputEvents::pressKey(int keyCode) {
    if (keyDown(keyCode)) return;
    heldKeys_.push_back(keyCode);
    onKeyDown.raise(keyCode);
}

void InputEvents::releaseKey(int keyCode) {
    // Removed before raising, so keyDown() is already false inside a listener, and
    // releaseAllKeys() gets one key shorter each round.
    std::erase(heldKeys_, keyCode);
    onKeyUp.raise(keyCode);
}

void InputEvents::releaseAllKeys() {
    while (!heldKeys_.empty())
        releaseKey(heldKeys_.back());
}

bool InputEvents::keyDown(int keyCode) const {
    return std::find(heldKeys_.begin(), heldKeys_.end(), keyCode) != heldKeys_.end();
}

Touch* InputEvents::findTouch(long long id) {
    for (auto& t : touches_) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

void InputEvents::touchBegan(long long id, double x, double y) {
    if (findTouch(id)) {
        touchMoved(id, x, y);
        return;
    }
    touches_.push_back(Touch{id, x, y, TouchPhase::Began});
    raiseTouches(id);
}

void InputEvents::touchMoved(long long id, double x, double y) {
    Touch* t = findTouch(id);
    if (!t) return;
    t->x = x;
    t->y = y;
    t->phase = TouchPhase::Moved;
    raiseTouches(id);
}

void InputEvents::touchEnded(long long id, double x, double y) {
    Touch* t = findTouch(id);
    if (!t) return;
    t->x = x;
    t->y = y;
    t->phase = TouchPhase::Ended;
    raiseTouches(id);
}

void InputEvents::cancelTouches() {
    while (!touches_.empty()) {
        // A copy, because touchEnded() erases the element from touches_ before it returns.
        const Touch t = touches_.front();
        touchEnded(t.id, t.x, t.y);
    }
}

void InputEvents::raiseTouches(long long changedId) {
    for (auto& t : touches_) {
        // Phases are settled before the raise, so listeners see one changed touch per event.
        if (t.id != changedId) t.phase = TouchPhase::Stationary;
    }
    onTouch.raise(touches_);
    // Dropped after the raise, so listeners still see the ended touch and its last position.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches_)
        t.phase = TouchPhase::Stationary;
}

} // namespace skarnel
