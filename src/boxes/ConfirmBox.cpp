/*
 * Drives a confirmation box through one opening, with phase_ deciding what each press or finished
 * slide may do. init() slides it in and arms the buttons at the end. YES writes the save and
 * leaves the box standing with its confirmation text until closeBox() is called, while NO slides
 * it out at once. Slides are tweens on the box's own y, and a new slide first removes the old one,
 * so two do not move the box together.
 */
#include "boxes/ConfirmBox.hpp"

#include "code/Game.hpp"
#include "platform/Easing.hpp"
#include "platform/Tween.hpp"
#include "states/ScreenLook.hpp"

namespace skarnel {

namespace {
constexpr const char* kPanelTexture = "bigBox";
// The box's y, in stage heights: below the screen, in its middle, above it.
constexpr double kBelowScreen = 1.5;
constexpr double kOnScreen = 0.5;
constexpr double kAboveScreen = -0.5;
} // namespace

ConfirmBox::ConfirmBox(Game& g, MessageLayout layout, std::string question, std::string confirmed)
    : game(g), question_(std::move(question)), confirmed_(std::move(confirmed)) {
    box = std::make_unique<Image>(game.assets->texture(kPanelTexture));
    box->smoothing = false;
    // With the pivot in the panel's middle, child offsets and the box's own y are all measured
    // from that middle.
    box->pivotX = box->width / 2;
    box->pivotY = box->height / 2;
    box->x = 0;
    box->y = 0;
    addChild(*box);

    t = std::make_unique<TextField>(layout.width, layout.height, question_,
                                    &game.assets->font(screenlook::kFont), layout.fontSize,
                                    screenlook::kTextColour);
    t->setHAlign(HAlign::Center);
    t->x = layout.x;
    t->y = layout.y;
    t->touchable = false;
    addChild(*t);

    auto boxButton = [&](const char* text, double y) {
        auto button = screenlook::makeButton(game, text, kButtonSize, 0, y);
        const Image& picture = button->picture();
        button->setTextArea({0, 0, picture.width, picture.height}); // the label is not moved
        addChild(*button);
        return button;
    };
    resetButton = boxButton("YES", kYesY);
    resetButton->onPress([this] { resetTriggered(); });
    menuButton = boxButton("NO", kNoY);
    menuButton->onPress([this] { menuTriggered(); });
}

ConfirmBox::~ConfirmBox() = default;

void ConfirmBox::init() {
    // Comes before the flags are cleared, so a slide-out left from the last opening cannot set
    // done during this one.
    game.platform.juggler.removeTweens(this);
    t->setText(question_);
    done = false;
    resetData = false;
    buttonsStarted = false;
    stopButtons();
    // On a screen 270 high the box starts at 405, stops at 135 and later leaves to -135.
    y = kBelowScreen * game.deviceHeight;
    controllerAdded = game.controlManager && game.controlManager->controllerAdded;
    if (controllerAdded) setSelectedButton(); // never unmarked: later openings keep it
    phase_ = Phase::SlidingIn;
    Tween in(this, lifetime(), kSlideSeconds, easing::easeInOut);
    in.animate(&y, kOnScreen * game.deviceHeight).onComplete([this] {
        // Arms the buttons only if the box is still sliding in when the tween ends.
        if (phase_ != Phase::SlidingIn) return;
        phase_ = Phase::Asking;
        resumeButtons();
    });
    game.platform.juggler.add(std::move(in));
}

void ConfirmBox::setSelectedButton() {
    resetButton->scaleX = resetButton->scaleY = screenlook::kMarkedScale;
    menuButton->scaleX = menuButton->scaleY = screenlook::kUnmarkedScale;
}

void ConfirmBox::resumeButtons() {
    resetButton->setEnabled(true);
    menuButton->setEnabled(true);
    buttonsStarted = true;
}

void ConfirmBox::stopButtons() {
    // The null checks matter once destroy() has released the buttons.
    if (resetButton) resetButton->setEnabled(false);
    if (menuButton) menuButton->setEnabled(false);
    buttonsStarted = false;
}

void ConfirmBox::resetTriggered() {
    // Presses outside the Asking phase are ignored, so one opening writes the save at most once.
    if (phase_ != Phase::Asking) return;
    game.playSound(screenlook::kButtonSound);
    t->setText(confirmed_);
    writeSave();
    stopButtons();
    phase_ = Phase::Confirmed;
    // Set after writeSave() has returned, so a host that sees the flag knows the write has been
    // made.
    resetData = true;
}

void ConfirmBox::menuTriggered() {
    if (phase_ != Phase::Asking) return;
    game.playSound(screenlook::kButtonSound);
    stopButtons();
    slideOut();
}

void ConfirmBox::closeBox() {
    // Closing during the slide-in is allowed: the box then turns around from wherever it is.
    if (phase_ == Phase::Hidden || phase_ == Phase::SlidingOut) return;
    stopButtons();
    slideOut();
}

void ConfirmBox::slideOut() {
    game.platform.juggler.removeTweens(this); // a slide-in under way ends here
    phase_ = Phase::SlidingOut;
    Tween out(this, lifetime(), kSlideSeconds, easing::easeInOut);
    out.animate(&y, kAboveScreen * game.deviceHeight).onComplete([this] {
        phase_ = Phase::Hidden;
        // Raised when the slide has finished, not at the press, so the host can keep the box on
        // screen until then.
        done = true;
    });
    game.platform.juggler.add(std::move(out));
}

void ConfirmBox::destroy() {
    // Tweens go first because they write to y and their callbacks use this box; the buttons are
    // disarmed before they are released.
    game.platform.juggler.removeTweens(this);
    stopButtons();
    phase_ = Phase::Hidden;
    resetButton.reset();
    menuButton.reset();
    t.reset();
    box.reset();
    removeFromParent();
}

} // namespace skarnel
