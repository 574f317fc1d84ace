/*
 * Builds the titles, buttons and pictures of menu-like screens, and runs their controller
 * selection and opening spring. Buttons leave here disabled, so a screen has to arm them through
 * setButtonsEnabled before they react. The selection step reports what the controller asked for
 * and leaves acting on it to the caller, while highlighting goes through the caller's mark and
 * unmark callbacks.
 */
#include "states/ScreenLook.hpp"

#include "code/Game.hpp"
#include "managers/ControlManager.hpp"
#include "platform/Easing.hpp"
#include "platform/Tween.hpp"

namespace skarnel::screenlook {

std::unique_ptr<TextField> makeTitle(Game& game, std::string text, double fontSize, double y) {
    auto title = std::make_unique<TextField>(game.deviceWidth, kTitleHeight, std::move(text),
                                             &game.assets->font(kFont), fontSize, kTextColour);
    title->setHAlign(HAlign::Center);
    // The field is as wide as the stage and starts at 0, so centred text lands in the middle of
    // the screen.
    title->x = 0;
    title->y = y;
    title->touchable = false;
    return title;
}

std::unique_ptr<Button> makeButton(Game& game, std::string text, double fontSize, double x,
                                   double y, double labelShiftY) {
    auto button = std::make_unique<Button>(game.assets->texture(kButtonTexture), std::move(text),
                                           &game.assets->font(kFont), fontSize, kTextColour);
    Image& picture = button->picture();
    picture.smoothing = false;
    button->setTextArea({kLabelShiftX, labelShiftY, picture.width, picture.height});
    // With the pivot at the picture's centre, x and y name the button's middle, and scaling by
    // markStops grows or shrinks it in place.
    button->pivotX = picture.width / 2;
    button->pivotY = picture.height / 2;
    button->x = x;
    button->y = y;
    button->setEnabled(false);
    return button;
}

std::unique_ptr<Image> makePicture(Game& game, const char* texture, double x, double y,
                                   bool smoothing) {
    auto image = std::make_unique<Image>(game.assets->texture(texture));
    image->smoothing = smoothing;
    image->pivotX = image->width / 2;
    image->pivotY = image->height / 2;
    image->x = x;
    image->y = y;
    image->touchable = false;
    return image;
}

SelectionStep updateSelection(const ControlManager* controls, const SelectionRule& rule,
                              bool started, SelectionState state, const std::function<void()>& mark,
                              const std::function<void()>& unmark) {
    const bool attached = controls != nullptr && controls->controllerAdded;
    // Before the start a controller change is only recorded, not marked; the flag below is updated
    // either way, so each change is seen once.
    if (started) {
        if (attached && !state.controllerAdded) {
            mark();
        } else if (!attached && state.controllerAdded) {
            unmark();
        }
    }
    state.controllerAdded = attached;
    if (!attached) return SelectionStep::None;

    // The cooldown runs down only while a controller is attached and swallows all input: at 20,
    // the next 20 calls return None and the 21st reads the controls.
    if (state.selectCooldown > 0) {
        --state.selectCooldown;
        return SelectionStep::None;
    }
    if (controls->dUp || controls->ljY < -kStickThreshold) {
        // Wraps at the ends: with 4 stops, up from 1 goes to 4, and down from 4 goes to 1.
        state.buttonSelected = state.buttonSelected <= 1 ? rule.stops : state.buttonSelected - 1;
        mark();
        return SelectionStep::None;
    }
    if (controls->dDown || controls->ljY > kStickThreshold) {
        state.buttonSelected = state.buttonSelected >= rule.stops ? 1 : state.buttonSelected + 1;
        mark();
        return SelectionStep::None;
    }
    // Moving the selection works before the start, but side steps and confirming need the rule's
    // permission.
    if (!started && !rule.readBeforeStart) return SelectionStep::None;
    if (rule.sideSteps) {
        if (controls->dLeft || controls->ljX < -kStickThreshold) return SelectionStep::Left;
        if (controls->dRight || controls->ljX > kStickThreshold) return SelectionStep::Right;
    }
    if (controls->b1Tap() || controls->b2Tap()) {
        state.selectCooldown = rule.confirmCooldown;
        return SelectionStep::Confirm;
    }
    return SelectionStep::None;
}

// Stops count from 1, and a null entry still uses up its number, so later stops keep their
// positions.
void markStops(std::span<DisplayObject* const> stops, int selected) {
    int n = 1;
    for (DisplayObject* stop : stops) {
        if (stop) stop->scaleX = stop->scaleY = n == selected ? kMarkedScale : kUnmarkedScale;
        ++n;
    }
}

void unmarkStops(std::span<DisplayObject* const> stops) {
    for (DisplayObject* stop : stops) {
        if (stop) stop->scaleX = stop->scaleY = 1.0;
    }
}

// The delayed call writes to call and column by reference, so owner must not outlive either of
// them. Once it fires, call returns to 0, meaning nothing is pending; the tween is then tied to
// the column's own lifetime.
void springOpen(Game& game, DisplayObject& column, double delay, double seconds, LifetimeRef owner,
                ClockId& call) {
    call = game.platform.juggler.delayedCall(
        delay,
        [&game, &column, seconds, &call] {
            call = 0;
            Tween open(&column, column.lifetime(), seconds, easing::elasticOut);
            open.animate(&column.scaleX, 1.0);
            game.platform.juggler.add(std::move(open));
        },
        std::move(owner));
}

void setButtonsEnabled(std::initializer_list<Button*> buttons, bool enabled) {
    for (Button* b : buttons) {
        if (b) b->setEnabled(enabled);
    }
}

} // namespace skarnel::screenlook
