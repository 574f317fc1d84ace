#include "states/Play.hpp"

#include "boxes/Paused.hpp"
#include "boxes/TalkText.hpp"

#include <algorithm>
#include <numbers>
#include <string>

#include "code/Game.hpp"
#include "code/SaveRecord.hpp"
#include "managers/CollisionManager.hpp"
#include "managers/ControlManager.hpp"
#include "managers/LevelManager.hpp"
#include "platform/Trace.hpp"

namespace skarnel {

namespace {
constexpr double kHeartFirstX = 18;   ///< units, centre of heart 1
constexpr double kHeartSpacing = 34;  ///< units between heart centres
constexpr double kHudTop = 1;         ///< units, top edge of the hearts and the pause button
constexpr double kPauseRightGap = 3;  ///< units from the stage's right edge
constexpr double kBombIconLeft = 120; ///< units left of the right edge
constexpr double kBombIconY = 10;
constexpr double kBombTextLeft = 100; ///< units left of the right edge
constexpr double kBombTextSize = 24;
constexpr double kButtonRowRise = 38; ///< units above the bottom edge, on-screen button centres
constexpr double kLeftButtonX = 38;
constexpr double kRightButtonX = 112;
constexpr double kJumpButtonInset = 38; ///< from the right edge
constexpr double kAttackButtonInset = 112;
constexpr double kBombButtonInset = 186;

void centrePivot(Image& image) {
    image.pivotX = image.width / 2;
    image.pivotY = image.height / 2;
}
} // namespace

Play::Play(Game& G) : game(G) {
    name = "Play";
    // Nothing in the world advances before startState.
    game.gamePaused = true;
    onAddedToStage([this] { init(); });
}

Play::~Play() {
    // A screen dropped without its destroy (the game ending under it) still hands the
    // room back, so no body of the room outlives this space.
    if (initialised_ && !destroyed_ && game.levelManager && game.levelManager->play == this) {
        game.levelManager->removePlay();
    }
    // The touch buttons must not drive the pictures of a screen that is gone.
    if (game.controlManager && game.controlManager->play == this)
        game.controlManager->play = nullptr;
}

void Play::init() {
    onAddedToStage({});
    initialised_ = true;
    space.setGravity({0, kGravity});

    world.touchable = false;
    for (Container* layer :
         {&farBackgroundContainer, &doodadContainer, &animatedBackgroundContainer,
          &projectileContainer, &backgroundContainer, &backObjectContainer, &objectContainer,
          &enemyContainer, &particleContainer, &playerContainer}) {
        world.addChild(*layer);
    }
    addChild(world);
    addChild(uiContainer);
    buildHud();

    buildBoxes();
    game.particleManager->refContainer(particleContainer);
    game.levelManager->initPlay(*this);
    showHearts(); // the hearts the archer enters with, seen during the fade in
    game.collisionManager->init(*this);
    game.controlManager->init(*this);
}

void Play::buildHud() {
    AssetStore& assets = *game.assets;
    const double w = game.deviceWidth;
    const double h = game.deviceHeight;

    for (int i = 1; i <= kHeartCount; ++i) {
        Image& image = heart(i);
        image.setTexture(assets.texture("heartFull"));
        image.readjustSize();
        image.pivotX = image.width / 2;
        image.x = kHeartFirstX + kHeartSpacing * (i - 1);
        image.y = kHudTop;
        image.touchable = false;
        uiContainer.addChild(image);
    }

    pauseButton = std::make_unique<Button>(assets.texture("pause"));
    pauseButton->pivotX = pauseButton->picture().width;
    pauseButton->x = w - kPauseRightGap;
    pauseButton->y = kHudTop;
    pauseButton->setEnabled(false);
    pauseButton->onPress([this] { pauseRequest(); });
    uiContainer.addChild(*pauseButton);

    bombImage.setTexture(assets.texture("arrowBomb"));
    bombImage.readjustSize();
    centrePivot(bombImage);
    bombImage.x = w - kBombIconLeft;
    bombImage.y = kBombIconY;
    bombImage.rotation = -std::numbers::pi / 4;
    bombImage.visible = false;
    bombImage.touchable = false;
    uiContainer.addChild(bombImage);

    bombText.setFont(&assets.font("editUndo_0"));
    bombText.setFontSize(kBombTextSize);
    bombText.colour = 0xFFFFFF;
    bombText.setHAlign(HAlign::Left);
    bombText.x = w - kBombTextLeft;
    bombText.y = 0;
    bombText.visible = false;
    bombText.touchable = false;
    uiContainer.addChild(bombText);

    virtualButtonContainer.visible = false;
    virtualButtonContainer.touchable = false;
    struct ButtonImage {
        Image* image;
        const char* texture;
        double x;
    };
    const ButtonImage buttons[] = {
        {&leftButtonImage, "virtualButtonArrow", kLeftButtonX},
        {&rightButtonImage, "virtualButtonArrow", kRightButtonX},
        {&jumpButtonImage, "virtualButtonArrow", w - kJumpButtonInset},
        {&attackButtonImage, "virtualButtonAttack", w - kAttackButtonInset},
        {&bombArrowImage, "virtualButtonBomb", w - kBombButtonInset},
    };
    for (const ButtonImage& b : buttons) {
        b.image->setTexture(assets.texture(b.texture));
        b.image->readjustSize();
        centrePivot(*b.image);
        b.image->x = b.x;
        b.image->y = h - kButtonRowRise;
        b.image->touchable = false;
        virtualButtonContainer.addChild(*b.image);
    }
    rightButtonImage.scaleX = -1;
    jumpButtonImage.rotation = std::numbers::pi / 2;
    bombArrowImage.visible = false;
    uiContainer.addChild(virtualButtonContainer);
}

void Play::startState() {
    buttonsOn();
    pausedOpen = false;
    talkTextOpen = false;
    started_ = true;
    resumeState();
    // The player fades in and walks out of the door.
    game.levelManager->enterPlayer();
}

// One frame of play. The order matters:
//  - the player and the room act first, on the input of this frame;
//  - the input is polled a second time before the step, so a tap is seen by the player on
//    at most every other frame of its life;
//  - the collision handlers run inside the step, after everything has acted;
//  - pictures follow their bodies only after the step, and the camera after the pictures.
void Play::update() {
    if (goToMenu) {
        if (++changeStateCount > kMenuWaitFrames) {
            goToMenu = false;
            game.changeState(Game::MENU_STATE, Game::FADE_TO_BLACK);
            return;
        }
    }

    if (!game.gamePaused) {
        game.levelManager->update();
        game.controlManager->update();
        space.step(kStepSeconds);
        space.forEachBody([](Body& body) {
            if (body.userData().graphicUpdate) body.userData().graphicUpdate(body);
        });
        setCamera();
        updateHud();
    } else {
        // While the game is paused, the open box is polled instead.
        updateBoxes();
    }

    ControlManager& control = *game.controlManager;
    if (control.takePauseRequest() && started_ && !talkTextOpen) pauseRequest();
    // The back key does nothing in play.
    game.backPushed = false;
}

// ---- The boxes --------------------------------------------------------------------------

void Play::buildBoxes() {
    const double w = game.deviceWidth;
    const double h = game.deviceHeight;
    paused = std::make_unique<Paused>(game);
    paused->x = w * 0.5;
    paused->y = h * 0.5;
    talkText = std::make_unique<TalkText>(game);
    talkText->x = w * 0.5;
    talkText->y = h * 0.5;
}

bool Play::leaving() const { return started_ && game.transitionRunning(); }

void Play::updateBoxes() {
    if (pausedOpen && paused) {
        paused->update();
        if (paused->done) {
            paused->removeFromParent();
            resumeState();
            buttonsOn();
            pausedOpen = false;
            if (paused->resetLevel) {
                // The room starts again at the last door, with the hearts as they are; its
                // walk-out raises its own intro again, so waiting talks go.
                talkQueue_.clear();
                const SaveRecord& save = *game.saveFile;
                game.levelManager->changeLevel(save.levelNumber(), save.lastDoorX(),
                                               save.lastDoorY());
            } else {
                openNextTalk();
            }
        } else if (paused->buttonsStarted && !pauseButtonOn) {
            buttonsOn();
        } else if (!paused->buttonsStarted && pauseButtonOn) {
            buttonsOff();
        } else if (paused->goToMenu) {
            goToMenu = true; // the wait for the title screen begins with the next frame
            talkQueue_.clear();
        }
    } else if (talkTextOpen && talkText) {
        talkText->update();
        if (talkText->done) {
            talkText->removeFromParent();
            resumeState();
            pauseButtonTurnOn();
            talkTextOpen = false;
            openNextTalk();
        }
    }
}

void Play::pauseRequest() {
    // Dropped before the start, while the talk box is open, once the title screen was
    // chosen, after a screen change was asked for and during the ending.
    if (!started_ || !paused || talkTextOpen || goToMenu || leaving() || game.levelManager->ending)
        return;
    if (pausedOpen) {
        paused->closeBox(); // ignored while the box is already on its way out
        return;
    }
    openPauseBox();
}

void Play::openPauseBox() {
    game.playSound("button");
    pauseState();
    buttonsOff();
    game.levelManager->pauseFadeOut();
    paused->init();
    addChild(*paused);
    pausedOpen = true;
}

void Play::openTalkText(int Type, std::string Text, int Type2, std::optional<std::string> Text2,
                        std::optional<std::string> Text3) {
    if (!talkText || destroyed_ || leaving()) {
        trace("play: talk call dropped (no play running)");
        return;
    }
    if (pausedOpen || talkTextOpen) {
        talkQueue_.push_back({Type, std::move(Text), Type2, std::move(Text2), std::move(Text3)});
        return;
    }
    pauseState();
    pauseButtonTurnOff(); // the on-screen buttons stay live: a touch turns the page
    talkText->init(Type, std::move(Text), Type2, std::move(Text2), std::move(Text3));
    addChild(*talkText);
    talkTextOpen = true;
}

void Play::openNextTalk() {
    if (talkQueue_.empty()) return;
    TalkCall call = std::move(talkQueue_.front());
    talkQueue_.pop_front();
    openTalkText(call.type, std::move(call.text), call.type2, std::move(call.text2),
                 std::move(call.text3));
}

void Play::destroyBoxes() {
    talkQueue_.clear();
    if (paused) paused->destroy();
    if (talkText) talkText->destroy();
    pausedOpen = false;
    talkTextOpen = false;
}

void Play::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    game.gameClock.purge();
    game.controlManager->play = nullptr;
    if (initialised_) game.levelManager->removePlay();
    pauseButtonTurnOff();
    if (pauseButton) pauseButton->removeFromParent();
    destroyBoxes();
    bombText.removeFromParent();
    // Lent objects (pooled world objects, the cover, the veil, the end text) are only
    // unlinked; the layers themselves are this screen's members.
    for (Container* layer :
         {&farBackgroundContainer, &doodadContainer, &animatedBackgroundContainer,
          &projectileContainer, &backgroundContainer, &backObjectContainer, &objectContainer,
          &enemyContainer, &particleContainer, &playerContainer, &uiContainer}) {
        layer->removeChildren();
    }
    removeFromParent();
}

void Play::pauseState() { game.gamePaused = true; }
void Play::resumeState() { game.gamePaused = false; }

void Play::buttonsOn() {
    pauseButtonTurnOn();
    touchButtonsOn();
}
void Play::buttonsOff() {
    pauseButtonTurnOff();
    touchButtonsOff();
}

// The on-screen touch buttons follow the pause button in keyboard-and-touch mode; in
// controller mode they stay hidden and deaf.
void Play::touchButtonsOn() {
    ControlManager& control = *game.controlManager;
    if (control.virtualButtonsAdded) control.addTouchListener();
}

void Play::touchButtonsOff() {
    ControlManager& control = *game.controlManager;
    if (control.virtualButtonsAdded) control.removeTouchListener();
}

void Play::pauseButtonTurnOn() {
    pauseButtonOn = true;
    if (pauseButton) pauseButton->setEnabled(true);
}

void Play::pauseButtonTurnOff() {
    pauseButtonOn = false;
    if (pauseButton) pauseButton->setEnabled(false);
}

PhysicsVec Play::cameraFocus() const {
    if (cameraTarget) return cameraTarget->position();
    const SaveRecord& save = *game.saveFile;
    return {static_cast<double>(save.lastDoorX()),
            static_cast<double>(game.deviceHeight + save.lastDoorY())};
}

void Play::setCamera() { setCamera(cameraFocus()); }

void Play::setCamera(PhysicsVec focus) {
    const double w = game.deviceWidth;
    const double h = game.deviceHeight;
    const double roomW = game.camMaxX;
    const double roomH = game.camMaxY;
    double x = w / 2 - focus.x;
    double y = h / 2 - focus.y;
    if (roomW < w) {
        x = (w - roomW) / 2;
    } else if (x > 0) {
        x = 0;
    } else if (x < w - roomW) {
        x = w - roomW;
    }
    if (roomH < h) {
        y = 0;
    } else if (y < 0) {
        y = 0;
    } else if (y > roomH - h) {
        y = roomH - h;
    }
    world.x = x;
    world.y = y;
}

void Play::updateBombCounter() {
    const SaveRecord& save = *game.saveFile;
    const int maxBombs = save.maxBombArrows();
    if (!bombText.visible) {
        if (maxBombs <= 0) return;
        bombText.visible = true;
        bombImage.visible = true;
        bombArrowImage.visible = true;
    }
    const int bombs = save.bombArrows();
    // The text only changes with the counts, so steady frames build no string.
    if (bombs == shownBombs_ && maxBombs == shownMaxBombs_) return;
    shownBombs_ = bombs;
    shownMaxBombs_ = maxBombs;
    bombText.setText(std::to_string(bombs) + "/" + std::to_string(maxBombs));
    // The bomb button shows the empty picture whenever the stock is 0, from the first frame on.
    const Texture* empty = game.assets->texture("virtualButtonBombRed");
    if (bombs <= 0)
        bombArrowImage.setTexture(empty);
    else if (bombArrowImage.texture() == empty)
        bombArrowImage.setTexture(game.assets->texture("virtualButtonBomb"));
}

void Play::updateHud() {
    showHearts();
    updateBombCounter();
}

void Play::showHearts() {
    const int capacity = std::clamp(game.saveFile->playerLife(), 3, kHeartCount);
    const int current = static_cast<int>(game.life);
    const Texture* full = game.assets->texture("heartFull");
    const Texture* empty = game.assets->texture("heartEmpty");
    for (int i = 1; i <= kHeartCount; ++i) {
        Image& image = heart(i);
        image.visible = i <= capacity;
        image.setTexture(i <= current ? full : empty);
    }
}

void Play::placeInRoom(Body& body, DisplayObject& picture, Container& layer, double x, double y) {
    body.setPosition({x, y});
    body.setVelocity({0, 0});
    space.add(body);
    picture.x = x;
    picture.y = y;
    layer.addChild(picture);
}

void Play::updateGraphics(Body& body) {
    DisplayObject* graphic = body.userData().graphic;
    if (!graphic) return;
    const PhysicsVec p = body.position();
    graphic->x = p.x;
    graphic->y = p.y;
    graphic->rotation = body.rotation();
}

} // namespace skarnel
