/*
 * Builds the title screen with its pictures outside the stage and its buttons shut, then opens it
 * in steps timed by the juggler: startState() schedules the slide of the words, and the end of
 * that slide calls wordsArrived(), which moves the picture and springs the buttons. Touch and
 * controller meet in the same two handlers, and both end in leave(). The delayed call and the
 * tweens work on objects this screen owns, so destroy() cancels them before it frees those
 * objects.
 */
#include "states/Menu.hpp"

#include "code/Game.hpp"
#include "platform/Easing.hpp"
#include "platform/Trace.hpp"
#include "platform/Tween.hpp"
#include "states/ScreenLook.hpp"

namespace skarnel {

namespace {
constexpr double kStaffRise = 70; ///< units above the stage's middle
constexpr double kSkarRise = 93;
constexpr double kNelRise = 47;
constexpr double kPlayDrop = 40; ///< units below the stage's middle
constexpr double kOptionsDrop = 100;
constexpr double kPlaySize = 36;
constexpr double kOptionsSize = 30;

} // namespace

Menu::Menu(Game& g) : game(g) {
    name = "Menu";
    onAddedToStage([this] { init(); });
}

Menu::~Menu() = default;

void Menu::init() {
    onAddedToStage({});
    const double w = game.deviceWidth;
    const double h = game.deviceHeight;

    backgroundContainer.touchable = false;
    addChild(backgroundContainer);
    game.levelManager->createBackground(Game::MENU_STATE, backgroundContainer);

    // The start positions are half a stage width outside either edge: with w = 480 the picture and
    // one word wait at -240, the other word at 720, and the words meet at 240.
    staffImage = screenlook::makePicture(game, "titleNelImage", -w / 2, h / 2 - kStaffRise);
    addChild(*staffImage);
    skarTitle = screenlook::makePicture(game, "titleSkar", -w / 2, h / 2 - kSkarRise);
    addChild(*skarTitle);
    wizardTitle = screenlook::makePicture(game, "titleNel", 1.5 * w, h / 2 - kNelRise);
    addChild(*wizardTitle);

    buttonContainer.y = 0;
    addChild(buttonContainer);
    startButton = screenlook::makeButton(game, "PLAY", kPlaySize, w / 2, h / 2 + kPlayDrop);
    startButton->onPress([this] { startTriggered(); });
    // Zero width keeps the button unseen until wordsArrived() springs it open, or until
    // setSelectedButton() gives it a scale when a controller is attached.
    startButton->scaleX = 0;
    buttonContainer.addChild(*startButton);
    optionsButton =
        screenlook::makeButton(game, "OPTIONS", kOptionsSize, w / 2, h / 2 + kOptionsDrop);
    optionsButton->onPress([this] { optionsTriggered(); });
    optionsButton->scaleX = 0;
    buttonContainer.addChild(*optionsButton);

    controllerAdded = game.controlManager && game.controlManager->controllerAdded;
    buttonSelected = 1;
    // This also replaces the initial cooldown of 60 updates with 20, since marking sets the
    // cooldown.
    if (controllerAdded) setSelectedButton();
}

void Menu::setSelectedButton() {
    const double play = buttonSelected == 1 ? kMarkedScale : kUnmarkedScale;
    const double options = buttonSelected == 2 ? kMarkedScale : kUnmarkedScale;
    startButton->scaleX = startButton->scaleY = play;
    optionsButton->scaleX = optionsButton->scaleY = options;
    selectCooldown = kMarkCooldown;
}

void Menu::clearSelectedButton() {
    startButton->scaleX = startButton->scaleY = 1;
    optionsButton->scaleX = optionsButton->scaleY = 1;
}

void Menu::controllerSelection() {
    // The title screen takes the selection rule of the other menu screens over its two
    // buttons, so that a player with only a controller can start.
    constexpr screenlook::SelectionRule kRule{2, kMarkCooldown, false};
    // Passing stateStarted && !leaving_ tells the rule whether input may count: not before
    // startState(), and not once a way out was taken.
    const auto step = screenlook::updateSelection(
        game.controlManager.get(), kRule, stateStarted && !leaving_,
        {controllerAdded, buttonSelected, selectCooldown}, [this] { setSelectedButton(); },
        [this] { clearSelectedButton(); });
    if (step != screenlook::SelectionStep::Confirm) return;
    if (buttonSelected == 1) {
        startTriggered();
    } else {
        optionsTriggered();
    }
}

void Menu::startState() {
    game.gamePaused = false;
    stateStarted = true;
    startButtons();
    wordsCall_ = game.platform.juggler.delayedCall(
        kWordsDelay,
        [this] {
            // The call has fired, so its id is dropped; destroy() takes a non-zero id as a call
            // still waiting.
            wordsCall_ = 0;
            const double centre = game.deviceWidth / 2.0;
            Tween skar(skarTitle.get(), skarTitle->lifetime(), kWordsSeconds, easing::easeOut);
            // Both words run for the same 0.5 s, so one completion is enough; a second would start
            // the buttons and the picture twice.
            skar.animate(&skarTitle->x, centre).onComplete([this] { wordsArrived(); });
            Tween nel(wizardTitle.get(), wizardTitle->lifetime(), kWordsSeconds, easing::easeOut);
            nel.animate(&wizardTitle->x, centre);
            game.platform.juggler.add(std::move(skar));
            game.platform.juggler.add(std::move(nel));
        },
        lifetime());
}

void Menu::wordsArrived() {
    Clock& clock = game.platform.juggler;
    // With a controller attached the marking has already set both scales, and a tween to 1 would
    // undo the 0.8 of the unmarked button.
    if (!controllerAdded) {
        for (Button* button : {startButton.get(), optionsButton.get()}) {
            Tween open(button, button->lifetime(), kButtonsSeconds, easing::elasticOut);
            open.animate(&button->scaleX, 1.0);
            clock.add(std::move(open));
        }
    }
    Tween slide(staffImage.get(), staffImage->lifetime(), kPictureSeconds, easing::linear);
    slide.animate(&staffImage->x, game.deviceWidth / 2.0 + kPictureShift);
    clock.add(std::move(slide));
}

void Menu::startButtons() {
    startButton->setEnabled(true);
    optionsButton->setEnabled(true);
}

// destroy() also calls this, and the checks let it do so when init() never built the buttons.
void Menu::pauseState() {
    if (startButton) startButton->setEnabled(false);
    if (optionsButton) optionsButton->setEnabled(false);
}

// firstPlay is only read here; the how-to-play screen clears it on its way out.
void Menu::startTriggered() {
    const bool firstPlay = game.saveFile->firstPlay();
    leave(firstPlay ? Game::HOWTOPLAY_STATE : Game::PLAY_STATE);
}

void Menu::optionsTriggered() { leave(Game::OPTIONS_STATE); }

void Menu::leave(int State) {
    leaving_ = true;
    game.playSound(screenlook::kButtonSound);
    pauseState();
    game.changeState(State, Game::FADE_TO_BLACK);
}

void Menu::update() {
    controllerSelection();
    // The back key can only be set after the fade in has ended; the title screen quits on it.
    if (stateStarted && game.backPushed) {
        game.backPushed = false;
        trace("menu: back key, quitting");
        if (game.platform.quit) game.platform.quit();
    }
}

void Menu::destroy() {
    game.saveFile->flush();
    pauseState();
    Clock& clock = game.platform.juggler;
    if (wordsCall_ != 0) clock.remove(wordsCall_);
    wordsCall_ = 0;
    // The tweens hold pointers to x and scaleX inside these objects, so they are removed before
    // the resets below. A target is null if the screen was never built.
    for (const void* target :
         {static_cast<const void*>(skarTitle.get()), static_cast<const void*>(wizardTitle.get()),
          static_cast<const void*>(staffImage.get()), static_cast<const void*>(startButton.get()),
          static_cast<const void*>(optionsButton.get())}) {
        if (target) clock.removeTweens(target);
    }
    startButton.reset();
    optionsButton.reset();
    buttonContainer.removeFromParent();
    skarTitle.reset();
    wizardTitle.reset();
    staffImage.reset();
    if (game.levelManager) game.levelManager->removeBackground();
    backgroundContainer.removeFromParent();
    removeFromParent();
}

} // namespace skarnel
