/*
 * Starts the game once it reaches the stage, owns its services and screens, and steps them each
 * frame. init opens the load screen, and loadManagers builds the managers once the level tables
 * are there. changeState keeps the arriving and the leaving screen in two owning slots, with raw
 * pointers beside them, and either swaps them at once or fades through black with transitionOut
 * and transitionIn. Deactivation freezes update and stops the music, whose position is kept for
 * the return.
 */
#include "code/Game.hpp"
#include "code/AssetManifest.hpp"

#include <string>

#include "code/SaveRecord.hpp"
#include "platform/Analytics.hpp"
#include "platform/Easing.hpp"
#include "platform/InputEvents.hpp"
#include "platform/SoundSystem.hpp"
#include "platform/Trace.hpp"
#include "platform/Tween.hpp"
#include "states/Credits.hpp"
#include "states/Data.hpp"
#include "states/HowToPlay.hpp"
#include "states/Load.hpp"
#include "states/Menu.hpp"
#include "states/Options.hpp"
#include "states/Play.hpp"
#include "states/SoundOptions.hpp"

namespace skarnel {

namespace {
constexpr const char* kVersionText = "1.0.Play";
constexpr const char* kRatingTitle = "Rate Skarnel?";
constexpr const char* kRatingMessage = "If you enjoy Skarnel, why not give it a rating?";
} // namespace

// A cast across from the screen interface to its display side; null for a null screen or one that
// is not a Container. changeState refuses such screens, so the later dereferences of the result
// hold.
Container* screenView(IState* screen) { return dynamic_cast<Container*>(screen); }

Game::Game(Platform& p)
    : platform(p), saveFile(std::make_unique<SaveRecord>(kSaveName, p.saveFolder)), random(p.seed),
      screenFactory_(&Game::makeScreen) {
    name = "Game";
    onAddedToStage([this] { init(); });
}

Game::~Game() {
    // The listener captures this, so it must not outlive the game; 0 means init never registered
    // one.
    if (keyListener_ != 0) platform.input.onKeyDown.remove(keyListener_);
    // Screens go before the managers and services they refer to.
    previousOwned_.reset();
    currentOwned_.reset();
    levelManager.reset();
    controlManager.reset();
    collisionManager.reset();
    graphicManager.reset();
}

std::unique_ptr<IState> Game::makeScreen(Game& game, int state) {
    switch (state) {
    case LOAD_STATE:
        return std::make_unique<Load>(game);
    case MENU_STATE:
        return std::make_unique<Menu>(game);
    case OPTIONS_STATE:
        return std::make_unique<Options>(game);
    case SOUND_STATE:
        return std::make_unique<SoundOptions>(game);
    case CREDITS_STATE:
        return std::make_unique<Credits>(game);
    case HOWTOPLAY_STATE:
        return std::make_unique<HowToPlay>(game);
    case PLAY_STATE:
        return std::make_unique<Play>(game);
    case DATA_STATE:
        return std::make_unique<Data>(game);
    default:
        return nullptr;
    }
}

// The order matters: the assets, the save record and the stage size must be ready before
// changeState constructs the first screen, which may read them.
void Game::init() {
    assets = std::make_unique<AssetStore>(platform.renderer, platform.assetRoot);
    trace("Game: random seed " + std::to_string(random.seed()));
    if (!saveFile->writeFirstRunDefaults()) saveFile->checkLoadedRecord();

    const StageSize size = logicalStageSize(platform.screenWidth, platform.screenHeight);
    deviceAspectRatio = size.aspectRatio;
    deviceWidth = size.width;
    deviceHeight = size.height;

    musicVolumeTransform.volume = saveFile->musicLevel();
    sfxVolumeTransform.volume = saveFile->sfxLevel();

    platform.analytics.start(readAnalyticsConfig(analyticsConfigPath(platform.saveFolder)),
                             kVersionText);
    ratingPrompt = std::make_unique<LocalRatingPrompt>(kRatingTitle, kRatingMessage);

    // Clears the callback, so adding the game to a stage again does not repeat the setup.
    onAddedToStage({});
    changeState(LOAD_STATE, NO_TRANSITION);
    keyListener_ = platform.input.onKeyDown.add([this](int code) { onKey(code); });
}

// levelArray must be filled before this call, because both repairs of the save record measure
// against it.
void Game::loadManagers() {
    saveFile->fillLevelExplored(levelArray.size());
    saveFile->keepLevelNumberInRooms(levelArray);
    // The managers, in this order: GraphicManager, CollisionManager, ControlManager,
    // ParticleManager, LevelManager (the world objects of the last tag their bodies with the
    // collision types, so it comes after the collision manager).
    graphicManager = std::make_unique<GraphicManager>(*this);
    collisionManager = std::make_unique<CollisionManager>(*this);
    controlManager = std::make_unique<ControlManager>(*this);
    particleManager = std::make_unique<ParticleManager>(*this);
    levelManager = std::make_unique<LevelManager>(*this);
}

// A request during a fade is dropped, not queued. The new screen is constructed before anything is
// taken down, so an unknown number leaves the current screen running.
void Game::changeState(int State, int TransitionType) {
    if (transitioning_) {
        trace("changeState(" + std::to_string(State) + ") ignored: a transition is running");
        return;
    }
    std::unique_ptr<IState> next = screenFactory_(*this, State);
    if (!next || !screenView(next.get())) {
        trace("changeState(" + std::to_string(State) + ") ignored: no such screen");
        return;
    }
    trace("changeState -> " + std::to_string(State));
    backPushed = false;
    removeBackListener();
    if (currentOwned_) {
        previousOwned_ = std::move(currentOwned_);
        previous_state = previousOwned_.get();
    }
    currentOwned_ = std::move(next);
    // From here update() steps the new screen, even during a fade, when it is not yet displayed
    // and startState has not run; its update must cope with that.
    current_state = currentOwned_.get();

    if (TransitionType != FADE_TO_BLACK || !previous_state || !black) {
        addChild(*screenView(current_state));
        current_state->startState();
        destroyPreviousState();
        return;
    }
    transitionOut(State);
}

void Game::transitionOut(int State) {
    transitioning_ = true;
    black->alpha = 0;
    addChild(*black);
    Tween out(black.get(), black->lifetime(), kFadeSeconds, easing::easeInOut);
    out.animate(&black->alpha, 1.0).onComplete([this, State] {
        destroyPreviousState();
        // Index 0 puts the new screen beneath the black cover, which is still opaque at this
        // point.
        addChildAt(*screenView(current_state), 0);
        backPushed = false;
        trace("transition midpoint -> " + std::to_string(State));
        transitionIn();
    });
    platform.juggler.add(std::move(out));
}

void Game::transitionIn() {
    Tween in(black.get(), black->lifetime(), kFadeSeconds, easing::easeInOut);
    in.animate(&black->alpha, 0.0).onComplete([this] {
        backPushed = false;
        addBackListener();
        black->removeFromParent();
        // Cleared before startState, so a screen that changes state again as it starts is not
        // refused.
        transitioning_ = false;
        if (current_state) current_state->startState();
    });
    platform.juggler.add(std::move(in));
}

void Game::destroyPreviousState() {
    if (!previous_state) return;
    IState* leaving = previous_state;
    // Cleared first, so a nested call returns at once. The object is freed only after destroy and
    // its removal from the display.
    previous_state = nullptr;
    leaving->destroy();
    if (Container* view = screenView(leaving)) view->removeFromParent();
    previousOwned_.reset();
}

void Game::startMusic(double position) {
    musicChannel =
        platform.sound.playMusic(assets->music(assetNames::kMusic), position, musicVolumeTransform);
    // The end of the track starts it again from 0. After a return at position 42, the music plays
    // from 42 to its end and then loops from the beginning.
    musicChannel->onComplete([this] { musicComplete(); });
}

void Game::musicComplete() { startMusic(0); }

void Game::playSound(std::string_view soundName) {
    sfxChannel = platform.sound.playEffect(assets->sound(soundName), sfxVolumeTransform);
}

void Game::update(double passedSeconds) {
    if (!activated_) return;
    // A pause holds only gameClock; the controls and the screen are still stepped, so a pause box
    // can react. Controls come first, so the screen sees this frame's input.
    if (!gamePaused) gameClock.advanceTime(passedSeconds);
    if (gameLoaded && controlManager) controlManager->update();
    if (current_state) current_state->update();
}

void Game::handleDeactivate() {
    // A repeated event must stop here, or it would overwrite musicPosition with that of a channel
    // already stopped.
    if (!activated_) return;
    activated_ = false;
    if (gameLoaded && musicChannel) {
        musicPosition = musicChannel->position();
        musicChannel->stop();
    }
    trace("game: deactivated");
}

void Game::handleActivate() {
    if (activated_) return;
    activated_ = true;
    if (gameLoaded) startMusic(musicPosition);
    trace("game: activated");
}

void Game::onKey(int keyCode) {
    if (keyCode != KEY_BACK) return;
    // Stays set until something clears it, as changeState does, so a screen can poll it in its own
    // update.
    if (backEnabled_) backPushed = true;
}

} // namespace skarnel
