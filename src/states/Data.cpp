/*
 * Shows a column of three buttons, two of which open a confirmation box over the screen while BACK
 * returns to the options. init builds the column and both boxes, but a box joins the stage only
 * when openBox shows it, with the column disarmed meanwhile. The boxes report back through their
 * resetData and done flags, which update polls on each call. Delayed calls for the opening and
 * closing are remembered by id so that destroy can cancel them.
 */
#include "states/Data.hpp"

#include "code/Game.hpp"
#include "platform/Easing.hpp"
#include "platform/Tween.hpp"
#include "states/ScreenLook.hpp"

namespace skarnel {

namespace {
constexpr double kTitleRise = 140; ///< units above the stage's middle
// The column's buttons: centres in units below the stage's middle, font sizes, label drops.
constexpr double kClearY = -52;
// The three centres are evenly spaced, 58 units apart: -52, 6 and 64.
constexpr double kCharResetY = 6;
constexpr double kMenuY = 64;
constexpr double kClearSize = 30;
constexpr double kCharResetSize = 24;
constexpr double kMenuSize = 32;
constexpr double kNarrowLabelDrop = 1; ///< units the two long labels sit below the middle
constexpr double kLabelDrop = 2;       ///< BACK's
} // namespace

Data::Data(Game& g) : game(g) {
    name = "Data";
    onAddedToStage([this] { init(); });
}

Data::~Data() = default;

void Data::init() {
    onAddedToStage({});
    const double w = game.deviceWidth;
    const double h = game.deviceHeight;
    const double cy = h / 2;

    backgroundContainer.touchable = false;
    addChild(backgroundContainer);
    game.levelManager->createBackground(Game::DATA_STATE, backgroundContainer);

    titleText = screenlook::makeTitle(game, "DATA", kTitleSize, cy - kTitleRise);
    addChild(*titleText);

    rightButtonContainer.x = w / 2;
    // The column starts with no width and springs open in startState. Its origin lies on the
    // centre line and the buttons sit at x = 0 inside it, so it widens equally to both sides.
    rightButtonContainer.scaleX = 0;
    addChild(rightButtonContainer);
    clearButton =
        screenlook::makeButton(game, "CLEAR DATA", kClearSize, 0, cy + kClearY, kNarrowLabelDrop);
    clearButton->onPress([this] { clearTriggered(); });
    rightButtonContainer.addChild(*clearButton);
    charResetButton = screenlook::makeButton(game, "RESET CHARACTER", kCharResetSize, 0,
                                             cy + kCharResetY, kNarrowLabelDrop);
    charResetButton->onPress([this] { charResetTriggered(); });
    rightButtonContainer.addChild(*charResetButton);
    menuButton = screenlook::makeButton(game, "BACK", kMenuSize, 0, cy + kMenuY, kLabelDrop);
    menuButton->onPress([this] { menuTriggered(); });
    rightButtonContainer.addChild(*menuButton);

    deleteData = std::make_unique<DeleteData>(game);
    charReset = std::make_unique<CharReset>(game);
    // The casts give both list entries one type, which a braced list in a range-for needs.
    for (ConfirmBox* box :
         {static_cast<ConfirmBox*>(deleteData.get()), static_cast<ConfirmBox*>(charReset.get())}) {
        box->x = w / 2;
        box->y = cy;
    }

    controllerAdded = game.controlManager && game.controlManager->controllerAdded;
    if (controllerAdded) {
        // With a controller the column is shown at full width straight away, and startState then
        // skips the spring.
        rightButtonContainer.scaleX = 1;
        setSelectedButton();
    }
}

void Data::setSelectedButton() {
    clearButton->scaleX = clearButton->scaleY = screenlook::kMarkedScale;
    menuButton->scaleX = menuButton->scaleY = screenlook::kUnmarkedScale;
}

void Data::startState() {
    stateStarted = true;
    startButtons();
    if (controllerAdded) return;
    screenlook::springOpen(game, rightButtonContainer, kOpenDelay, kOpenSeconds, lifetime(),
                           openCall_);
}

void Data::startButtons() {
    screenlook::setButtonsEnabled({clearButton.get(), charResetButton.get(), menuButton.get()},
                                  true);
}

void Data::pauseState() {
    screenlook::setButtonsEnabled({clearButton.get(), charResetButton.get(), menuButton.get()},
                                  false);
}

// Shows one box at a time: while either flag is set, further requests are dropped without a sound.
// `open` is the box's own flag, which pollBox clears when the box is done.
void Data::openBox(ConfirmBox& box, bool& open) {
    if (leaving_ || deleteDataOpen || charResetOpen) return;
    game.playSound(screenlook::kButtonSound);
    pauseState();
    box.init();
    addChild(box);
    open = true;
}

void Data::clearTriggered() { openBox(*deleteData, deleteDataOpen); }
void Data::charResetTriggered() { openBox(*charReset, charResetOpen); }
void Data::menuTriggered() { leave(); }

void Data::leave() {
    if (leaving_) return;
    leaving_ = true;
    game.playSound(screenlook::kButtonSound);
    pauseState();
    game.changeState(Game::OPTIONS_STATE, Game::FADE_TO_BLACK);
}

void Data::pollBox(ConfirmBox& box, bool& open, ClockId& closeCall) {
    if (!open) return;
    if (box.resetData) {
        // Clearing the request first means one request queues one delayed close, although update
        // polls again before the delay is over.
        box.resetData = false;
        ConfirmBox* target = &box;
        // The box stays on the stage for kCloseDelay before closeBox runs. `closeCall` refers to a
        // member of this screen, not to a local, so the callback can still write to it after
        // pollBox has returned.
        closeCall = game.platform.juggler.delayedCall(
            kCloseDelay,
            [target, &closeCall] {
                // Zero means no call is pending, so destroy will not try to remove one that has
                // already run.
                closeCall = 0;
                target->closeBox();
            },
            box.lifetime());
    } else if (box.done) {
        // The box leaves the stage but is kept, ready for openBox to init and show it again. The
        // column is armed again here, undoing openBox's pauseState.
        box.removeFromParent();
        startButtons();
        open = false;
    }
}

void Data::update() {
    if (leaving_) return;
    // The boxes exist only between init and destroy, hence the checks.
    if (deleteData) pollBox(*deleteData, deleteDataOpen, deleteCloseCall_);
    if (charReset) pollBox(*charReset, charResetOpen, resetCloseCall_);
    if (stateStarted && game.backPushed) {
        game.backPushed = false;
        leave(); // also while a box is open: it leaves with the screen
    }
}

void Data::destroy() {
    pauseState();
    Clock& clock = game.platform.juggler;
    // Pending calls go before the objects they act on: a close call holds a plain pointer to its
    // box, which is freed further down.
    for (ClockId* call : {&openCall_, &deleteCloseCall_, &resetCloseCall_}) {
        if (*call != 0) clock.remove(*call);
        *call = 0;
    }
    // Cancelling the opening call does not stop a spring that has already begun, so the column's
    // tweens are removed as well.
    clock.removeTweens(&rightButtonContainer);
    titleText.reset();
    clearButton.reset();
    charResetButton.reset();
    menuButton.reset();
    rightButtonContainer.removeFromParent();
    if (game.levelManager) game.levelManager->removeBackground();
    backgroundContainer.removeFromParent();
    if (deleteData) deleteData->destroy();
    if (charReset) charReset->destroy();
    deleteData.reset();
    charReset.reset();
    deleteDataOpen = charResetOpen = false;
    removeFromParent();
}

} // namespace skarnel
