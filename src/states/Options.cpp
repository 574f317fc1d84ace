/*
 * Builds a column of five buttons inside one container whose horizontal scale is the opening: 0 is
 * shut, 1 is open. A controller present at the build opens it at once and marks a button;
 * otherwise startState() lets it spring open. Presses and controller confirms run the same
 * handlers, which check leaving_ so that one visit asks for one change of screen. The pending
 * opening call and the tween act on the container, so destroy() stops both before it takes the
 * screen down.
 */
#include "states/Options.hpp"

#include "code/Game.hpp"
#include "platform/Easing.hpp"
#include "platform/Tween.hpp"
#include "states/ScreenLook.hpp"

namespace skarnel {

namespace {
constexpr double kTitleRise = 144; ///< units above the stage's middle
constexpr double kHowToPlaySize = 30;
constexpr double kButtonSize = 32;
constexpr double kLabelDrop = 2;          ///< units the labels sit below the picture's middle
constexpr double kHowToPlayLabelDrop = 1; ///< the HOW TO PLAY label's
// Centres of the column's buttons, units below the stage's middle (44 apart).
constexpr double kHowToPlayY = -66;
constexpr double kSoundY = -22;
constexpr double kCreditsY = 22;
constexpr double kDataY = 66;
constexpr double kMenuY = 110;
} // namespace

Options::Options(Game& g) : game(g) {
    name = "Options";
    onAddedToStage([this] { init(); });
}

Options::~Options() = default;

void Options::init() {
    onAddedToStage({});
    const double w = game.deviceWidth;
    const double cy = game.deviceHeight / 2.0;

    backgroundContainer.touchable = false;
    addChild(backgroundContainer);
    game.levelManager->createBackground(Game::OPTIONS_STATE, backgroundContainer);

    titleText = screenlook::makeTitle(game, "OPTIONS", kTitleSize, cy - kTitleRise);
    addChild(*titleText);

    // The container stands on the centre line and its buttons at x = 0, so the column widens
    // evenly to both sides as scaleX grows.
    rightButtonContainer.x = w / 2;
    rightButtonContainer.y = 0;
    rightButtonContainer.scaleX = 0;
    addChild(rightButtonContainer);
    auto columnButton = [&](const char* text, double size, double y, double labelDrop,
                            void (Options::*handler)()) {
        // y is relative to the stage's middle: on a stage 320 high HOW TO PLAY lands at 160 - 66 =
        // 94 and MENU at 160 + 110 = 270.
        auto button = screenlook::makeButton(game, text, size, 0, cy + y, labelDrop);
        button->scaleX = button->scaleY = kButtonScale;
        button->onPress([this, handler] { (this->*handler)(); });
        rightButtonContainer.addChild(*button);
        return button;
    };
    howToPlayButton = columnButton("HOW TO PLAY", kHowToPlaySize, kHowToPlayY, kHowToPlayLabelDrop,
                                   &Options::howToPlayTriggered);
    soundButton =
        columnButton("SOUNDS", kButtonSize, kSoundY, kLabelDrop, &Options::soundTriggered);
    creditsButton =
        columnButton("CREDITS", kButtonSize, kCreditsY, kLabelDrop, &Options::creditsTriggered);
    dataButton = columnButton("DATA", kButtonSize, kDataY, kLabelDrop, &Options::dataTriggered);
    dataButton->picture().smoothing = true; // the one smoothed picture of the column
    menuButton = columnButton("MENU", kButtonSize, kMenuY, kLabelDrop, &Options::menuTriggered);
    // Set only after the last button exists, because marking and unmarking reach for the buttons
    // through stops().
    built_ = true;

    controllerAdded = game.controlManager && game.controlManager->controllerAdded;
    buttonSelected = 1;
    // Stands only without a controller: setSelectedButton() below overwrites it with the marking
    // cooldown.
    selectCooldown = kBuildCooldown;
    if (controllerAdded) {
        openColumn(true);
        setSelectedButton();
    }
}

// The controller's round leaves out DATA, which is worked by touch. The order has to match the
// numbers in update(): 1 HOW TO PLAY, 2 SOUNDS, 3 CREDITS, 4 MENU.
std::array<DisplayObject*, Options::kStops> Options::stops() const {
    return {howToPlayButton.get(), soundButton.get(), creditsButton.get(), menuButton.get()};
}

void Options::setSelectedButton() {
    if (!built_) return; // nothing to mark before the screen is built
    screenlook::markStops(stops(), buttonSelected);
    selectCooldown = screenlook::kMarkCooldown;
}

void Options::clearSelectedButton() {
    if (built_) screenlook::unmarkStops(stops());
}

// Opening at once first drops a waiting spring and a running one; left alive, either would go on
// changing scaleX after it was set to 1.
void Options::openColumn(bool atOnce) {
    if (atOnce) {
        if (openCall_ != 0) game.platform.juggler.remove(openCall_);
        openCall_ = 0;
        game.platform.juggler.removeTweens(&rightButtonContainer);
        rightButtonContainer.scaleX = 1;
        return;
    }
    screenlook::springOpen(game, rightButtonContainer, kOpenDelay, kOpenSeconds, lifetime(),
                           openCall_);
}

void Options::startState() {
    stateStarted = true;
    startButtons();
    // A controller that came or went during the fade-in is taken as if it had been there (or
    // gone) at the build, so the column is never left shut while a controller is attached.
    const bool openedAtBuild = rightButtonContainer.scaleX == 1;
    // Before this point scaleX is set to exactly 0 or 1, not by a spring, so the exact comparison
    // holds. A controller unplugged during the fade gives false with an open column: it stays open
    // and just loses its marking. One plugged in gives true with a shut column, which opens
    // without the spring.
    if (controllerAdded) {
        if (!openedAtBuild) {
            openColumn(true);
            setSelectedButton();
        }
    } else {
        if (openedAtBuild)
            clearSelectedButton();
        else
            openColumn(false);
    }
}

void Options::startButtons() {
    screenlook::setButtonsEnabled({howToPlayButton.get(), soundButton.get(), creditsButton.get(),
                                   dataButton.get(), menuButton.get()},
                                  true);
}

void Options::pauseState() {
    screenlook::setButtonsEnabled({howToPlayButton.get(), soundButton.get(), creditsButton.get(),
                                   dataButton.get(), menuButton.get()},
                                  false);
}

void Options::howToPlayTriggered() {
    if (leaving_) return;
    game.playSound(screenlook::kButtonSound);
    pauseState();
    leaving_ = true;
    // The how-to-play screen, opened from here, reads BACK and leads back here.
    if (game.saveFile->firstPlay()) {
        // The how-to-play screen reads this flag when it is built: still set, its button would say
        // PLAY and lead into play. So it is cleared before the change is asked for, and flushed at
        // once.
        game.saveFile->setFirstPlay(false);
        game.saveFile->flush();
    }
    game.changeState(Game::HOWTOPLAY_STATE, Game::FADE_TO_BLACK);
}

void Options::soundTriggered() { leave(Game::SOUND_STATE); }
void Options::creditsTriggered() { leave(Game::CREDITS_STATE); }
void Options::dataTriggered() { leave(Game::DATA_STATE); }
void Options::menuTriggered() { leave(Game::MENU_STATE); }

void Options::leave(int State) {
    if (leaving_) return;
    game.playSound(screenlook::kButtonSound);
    pauseState();
    leaving_ = true;
    game.changeState(State, Game::FADE_TO_BLACK);
}

void Options::update() {
    if (leaving_) return;
    const screenlook::SelectionRule rule{kStops, kConfirmCooldown, false};
    const auto step = screenlook::updateScreenSelection(*this, rule);
    if (step == screenlook::SelectionStep::Confirm) {
        switch (buttonSelected) {
        case 1:
            howToPlayTriggered();
            break;
        case 2:
            soundTriggered();
            break;
        case 3:
            creditsTriggered();
            break;
        case 4:
            menuTriggered();
            break;
        default:
            break;
        }
        return;
    }
    if (stateStarted && game.backPushed) {
        // Cleared before leaving, since the title screen this leads to quits the game when it
        // finds the flag set.
        game.backPushed = false;
        leave(Game::MENU_STATE);
    }
}

void Options::destroy() {
    pauseState();
    Clock& clock = game.platform.juggler;
    if (openCall_ != 0) clock.remove(openCall_);
    openCall_ = 0;
    clock.removeTweens(&rightButtonContainer);
    titleText.reset();
    howToPlayButton.reset();
    soundButton.reset();
    creditsButton.reset();
    dataButton.reset();
    menuButton.reset();
    rightButtonContainer.removeFromParent();
    if (game.levelManager) game.levelManager->removeBackground();
    backgroundContainer.removeFromParent();
    removeFromParent();
}

} // namespace skarnel
