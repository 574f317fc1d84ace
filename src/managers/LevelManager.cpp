/*
 * Builds the world's object pools, tile stamps, backdrop and end texts once, then fits them to one
 * play screen at a time. initPlay makes the archer and the room for a screen, update drives both
 * while it runs, and removePlay takes them down and clears the screen pointer. Methods that draw
 * on the screen test playLive() first and do nothing without one. Fades and the end sequence are
 * tweens tied to the play screen's lifetime, on either the global clock or gameClock, so choosing
 * the clock is part of each step.
 */
#include "managers/LevelManager.hpp"

#include <array>

#include "code/AssetManifest.hpp"
#include "code/Game.hpp"
#include "code/SaveRecord.hpp"
#include "managers/GraphicManager.hpp"
#include "objects/AngledShot.hpp"
#include "objects/Axe.hpp"
#include "objects/Background.hpp"
#include "objects/BombArrow.hpp"
#include "objects/BreakableBlock.hpp"
#include "objects/Door.hpp"
#include "objects/DragonStone.hpp"
#include "objects/Enemies.hpp"
#include "objects/FireArrow.hpp"
#include "objects/Fireball.hpp" // the imps' fireballs
#include "objects/FloatJump.hpp"
#include "objects/Heart.hpp"
#include "objects/HeartContainer.hpp"
#include "objects/HighJump.hpp"
#include "objects/Level.hpp"
#include "objects/PlantShot.hpp" // the plants' seeds
#include "objects/Player.hpp"
#include "objects/PlayerBombShot.hpp"
#include "objects/PlayerShot.hpp"
#include "objects/Pot.hpp"
#include "objects/QuiverContainer.hpp"
#include "objects/Switch.hpp"
#include "objects/SwitchBlock.hpp"
#include "objects/SwordShot.hpp"
#include "platform/Easing.hpp"
#include "platform/Trace.hpp"
#include "platform/Tween.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

// How a stamp's picture is flipped: Horizontal negates scaleX, Vertical negates scaleY. It lets
// one texture serve two stamps, as "peakTile3Dirt" does for threeSides3Dirt and, flipped,
// threeSides4Dirt.
enum class Mirror { None, Horizontal, Vertical };

// Ties a stamp's name to the Image member it fills. LevelManager::kStampCount must match the
// number of rows in the table: a larger count would leave trailing rows with null names and a null
// member pointer, which buildStamps would then follow.
struct StampRow {
    const char* field;
    Image LevelManager::*member;
    const char* texture;
    Mirror mirror;
};

using LM = LevelManager;

// In build order: bricks, earth set, cloud set.
const std::array<StampRow, LevelManager::kStampCount> kStamps = {{
    {"grayBlock", &LM::grayBlock, "bricks", Mirror::None},
    {"grayBlock2", &LM::grayBlock2, "bricks2", Mirror::None},
    {"grayBlock3", &LM::grayBlock3, "bricks3", Mirror::None},
    {"grayBlock4", &LM::grayBlock4, "bricks4", Mirror::None},
    {"grayBlock5", &LM::grayBlock5, "bricks5", Mirror::None},
    {"grayBlock6", &LM::grayBlock6, "bricks6", Mirror::None},
    {"grayBlock7", &LM::grayBlock7, "bricks7", Mirror::None},
    {"blueBlock", &LM::blueBlock, "blueBrick", Mirror::None},
    {"redBlock", &LM::redBlock, "redBrick", Mirror::None},
    {"greenBlock", &LM::greenBlock, "greenBrick", Mirror::None},

    {"center1Dirt", &LM::center1Dirt, "centerTile1Dirt", Mirror::None},
    {"center2Dirt", &LM::center2Dirt, "centerTile2Dirt", Mirror::None},
    {"center3Dirt", &LM::center3Dirt, "centerTile3Dirt", Mirror::None},
    {"oneSideDirt", &LM::oneSideDirt, "flatTile2Dirt", Mirror::None},
    {"oneSide2Dirt", &LM::oneSide2Dirt, "flatTileDirt", Mirror::None},
    {"oneSideOneCornerLeftDirt", &LM::oneSideOneCornerLeftDirt, "flatCornerTile2Dirt",
     Mirror::None},
    {"oneSideOneCornerRightDirt", &LM::oneSideOneCornerRightDirt, "flatCornerTile2Dirt",
     Mirror::Horizontal},
    {"oneSideOneCornerLeft2Dirt", &LM::oneSideOneCornerLeft2Dirt, "flatCornerTileDirt",
     Mirror::None},
    {"oneSideOneCornerRight2Dirt", &LM::oneSideOneCornerRight2Dirt, "flatCornerTileDirt",
     Mirror::Horizontal},
    {"oneSideTwoCornersDirt", &LM::oneSideTwoCornersDirt, "flatTwoCornerTile2Dirt", Mirror::None},
    {"oneSideTwoCorners2Dirt", &LM::oneSideTwoCorners2Dirt, "flatTwoCornerTileDirt", Mirror::None},
    {"twoSidesCornerDirt", &LM::twoSidesCornerDirt, "cornerTile2Dirt", Mirror::None},
    {"twoSidesCorner2Dirt", &LM::twoSidesCorner2Dirt, "cornerTileDirt", Mirror::None},
    {"twoSidesCorner3Dirt", &LM::twoSidesCorner3Dirt, "cornerTileDirt", Mirror::Vertical},
    {"twoSidesCornerOneCornerDirt", &LM::twoSidesCornerOneCornerDirt, "cornerOneTile2Dirt",
     Mirror::None},
    {"twoSidesCornerOneCorner2Dirt", &LM::twoSidesCornerOneCorner2Dirt, "cornerOneTileDirt",
     Mirror::None},
    {"twoSidesCornerOneCorner3Dirt", &LM::twoSidesCornerOneCorner3Dirt, "cornerOneTileDirt",
     Mirror::Vertical},
    {"twoSidesStraightDirt", &LM::twoSidesStraightDirt, "topAndBottom2Dirt", Mirror::None},
    {"twoSidesStraight2Dirt", &LM::twoSidesStraight2Dirt, "topAndBottomDirt", Mirror::None},
    {"threeSidesDirt", &LM::threeSidesDirt, "peakTile2Dirt", Mirror::None},
    {"threeSides2Dirt", &LM::threeSides2Dirt, "peakTileDirt", Mirror::None},
    {"threeSides3Dirt", &LM::threeSides3Dirt, "peakTile3Dirt", Mirror::None},
    {"threeSides4Dirt", &LM::threeSides4Dirt, "peakTile3Dirt", Mirror::Horizontal},
    {"fourSidesDirt", &LM::fourSidesDirt, "blockTileDirt", Mirror::None},
    {"oneCornerDirt", &LM::oneCornerDirt, "oneCornerTileDirt", Mirror::None},
    {"twoCornersAdjDirt", &LM::twoCornersAdjDirt, "twoCornersDirt", Mirror::None},
    {"twoCornersOppDirt", &LM::twoCornersOppDirt, "diagonalCornerTileDirt", Mirror::None},
    {"threeCornersDirt", &LM::threeCornersDirt, "threeCornerTileDirt", Mirror::None},
    {"fourCornersDirt", &LM::fourCornersDirt, "fourCornerTileDirt", Mirror::None},

    {"centerCloud", &LM::centerCloud, "centerTileClouds", Mirror::None},
    {"oneSideCloud", &LM::oneSideCloud, "flatTileClouds", Mirror::None},
    {"oneSideOneCornerLeftCloud", &LM::oneSideOneCornerLeftCloud, "flatCornerTile2Clouds",
     Mirror::Horizontal},
    {"oneSideOneCornerRightCloud", &LM::oneSideOneCornerRightCloud, "flatCornerTile2Clouds",
     Mirror::None},
    {"oneSideTwoCornersCloud", &LM::oneSideTwoCornersCloud, "flatTwoCornerTileClouds",
     Mirror::None},
    {"twoSidesCornerCloud", &LM::twoSidesCornerCloud, "cornerTileClouds", Mirror::None},
    {"twoSidesCornerOneCornerCloud", &LM::twoSidesCornerOneCornerCloud, "cornerOneTileClouds",
     Mirror::None},
    {"twoSidesStraightCloud", &LM::twoSidesStraightCloud, "topAndBottomTileClouds", Mirror::None},
    {"threeSidesCloud", &LM::threeSidesCloud, "peakTileClouds", Mirror::None},
    {"fourSidesCloud", &LM::fourSidesCloud, "blockTileClouds", Mirror::None},
    {"oneCornerCloud", &LM::oneCornerCloud, "oneCornerTileClouds", Mirror::None},
    {"twoCornersAdjCloud", &LM::twoCornersAdjCloud, "twoCornersTileClouds", Mirror::None},
    {"twoCornersOppCloud", &LM::twoCornersOppCloud, "diagonalCornerTileClouds", Mirror::None},
    {"threeCornersCloud", &LM::threeCornersCloud, "threeCornerTileClouds", Mirror::None},
    {"fourCornersCloud", &LM::fourCornersCloud, "fourCornerTileClouds", Mirror::None},
}};

constexpr double kEndTextHeight = 90; ///< units
constexpr double kEndTextSize = 40;
// Subtracted from the middle's y: on a stage 400 units high the text centres at 200 - 55 = 145.
constexpr double kEndTextRise = 55; ///< units above the stage's middle

} // namespace

// The assets must be loaded by now, since the stamps fetch their textures and the end text its
// font right here.
LevelManager::LevelManager(Game& g) : game(g) {
    // Every pool of world objects in the order of the table of pooled kinds, then the stamps.
    buildPools();
    buildStamps();

    const double w = game.deviceWidth;
    const double h = game.deviceHeight;
    congratsText = std::make_unique<TextField>(w, kEndTextHeight, "THE END",
                                               &game.assets->font(assetNames::kTitleFont),
                                               kEndTextSize, 0xFFFFFF);
    // The field is as wide as the stage and pivots on its own centre, so the later growth from
    // scale 0 spreads evenly from the middle instead of from a corner.
    congratsText->setHAlign(HAlign::Center);
    congratsText->pivotX = w / 2;
    congratsText->pivotY = kEndTextHeight / 2;
    congratsText->x = w / 2;
    congratsText->y = h / 2 - kEndTextRise;

    black = std::make_unique<Quad>(w, h, 0x000000);
    // Both full-stage quads ignore touches, so that while shown they don't keep them from what
    // lies beneath.
    black->touchable = false;

    pauseVeil = std::make_unique<Quad>(w, h, 0x000000);
    pauseVeil->touchable = false;
    background = std::make_unique<Background>(game);
}

// Defaulted here because the unique_ptr members need complete types, such as Player and Level,
// when they are deleted.
LevelManager::~LevelManager() = default;

// Fills each Image member through the table's member pointer, so a new stamp needs a row and a
// member but no code here.
void LevelManager::buildStamps() {
    for (const StampRow& row : kStamps) {
        Image& image = this->*row.member;
        image.setTexture(game.assets->texture(row.texture));
        image.width = kTileSize;
        image.height = kTileSize;
        image.smoothing = false;
        // The centre pivot also keeps a mirrored stamp in its own cell: with a tile of 40, the
        // left edge lies 20 before the pivot and flips to 20 after it. With a pivot at the corner
        // the picture would land in the neighbouring cell.
        image.pivotX = kTileSize / 2;
        image.pivotY = kTileSize / 2;
        if (row.mirror == Mirror::Horizontal) image.scaleX = -1;
        if (row.mirror == Mirror::Vertical) image.scaleY = -1;
        image.name = row.field;
    }
}

// Gives one name per table row in build order, so a texture shared by a mirrored pair, such as
// "flatCornerTile2Dirt", appears twice. The views point at string literals and stay valid for the
// whole run.
std::vector<std::string_view> LevelManager::stampTextureNames() {
    std::vector<std::string_view> names;
    for (const StampRow& row : kStamps)
        names.emplace_back(row.texture);
    return names;
}

void LevelManager::createBackground(int State, Container& Container) {
    background->add(State, Container);
}

void LevelManager::removeBackground() { background->remove(); }

// Searches the table for an exact, case-sensitive match and returns null for an unknown name. The
// result is the manager's own Image, not a copy, so a change made through it reaches every other
// user of that stamp.
Image* LevelManager::stamp(std::string_view fieldName) {
    for (const StampRow& row : kStamps) {
        if (fieldName == row.field) return &(this->*row.member);
    }
    return nullptr;
}

// ---- The play screen, its room, the pause dimming and the end sequence ----

void LevelManager::initPlay(Play& P) {
    play = &P;
    // Lets the end sequence run once more for the new screen; addCongratsText refuses a second
    // start until then.
    endStarted_ = false;

    // -- the archer: at the saved entry point, hidden until enterPlayer --
    resetRoomFlow();
    player = std::make_unique<Player>(game, P);
    player->add(game.saveFile->lastDoorX(), game.saveFile->lastDoorY());
    player->container.alpha = 0;
    // The camera follows the archer's body, so the archer has to exist before setCamera below.
    P.cameraTarget = &player->body;
    // -- the room --

    level = std::make_unique<Level>(game);
    level->refPlay(P);
    const int room = game.saveFile->levelNumber();
    // Checks the sign before the cast to an unsigned type, then the range, then that the room has
    // a first row to read as its header.
    if (room >= 0 && static_cast<std::size_t>(room) < game.levelArray.size() &&
        !game.levelArray[room].empty()) {
        const LevelRow& header = game.levelArray[static_cast<std::size_t>(room)][0];
        // Cells past the end of a short header read as 0: with four cells, value(3) is the last
        // one and value(4) gives 0.
        const auto value = [&header](std::size_t i) {
            return i < header.size() ? levelInt(header[i]) : 0;
        };
        level->add(room, value(2), value(3), value(4));
    } else {
        // The archer and an empty Level stay in place, and the camera is still set.
        trace("LevelManager: no room " + std::to_string(room) + " to build");
    }
    P.setCamera();
}

// The archer moves on before the room, so the room's step sees this frame's archer; the observer,
// if set, runs after both. The null tests allow calls before a play screen has been set up.
void LevelManager::update() {
    if (player) player->update();
    if (level) level->update();
    if (updateObserver) updateObserver();
}

// Y counts from the stage's bottom edge and is negative upwards: on a height of 400, a Y of -50
// gives 350. An unknown type or an exhausted pool places nothing. The doodad still belongs to its
// pool and goes back at the next cleanUp.
void LevelManager::spawnDoodad(std::string_view Type, int X, int Y) {
    if (!playLive()) return;
    Container* doodad = game.graphicManager->get(Type);
    if (!doodad) return;
    doodad->x = X;
    doodad->y = game.deviceHeight + Y;
    Container& layer = GraphicManager::isAnimated(Type) ? play->animatedBackgroundContainer
                                                        : play->doodadContainer;
    layer.addChild(*doodad);
}

// Ends the play screen's world. The play pointer is cleared last, so it is still set while the
// archer and the room are taken down.
void LevelManager::removePlay() {
    congratsText->removeFromParent();
    game.platform.juggler.removeTweens(pauseVeil.get());
    game.graphicManager->cleanUp();
    if (player) {
        // A walk under way on the global clock ends with the screen.
        game.platform.juggler.removeTweens(&player->body);
        game.platform.juggler.removeTweens(&player->container);
        player->remove();
        player->destroy();
    }
    resetRoomFlow();
    if (level) {
        level->remove();
        level->destroy();
        level.reset();
    }
    play = nullptr;
}

void LevelManager::pauseFadeOut() {
    if (!playLive()) return;
    Clock& global = game.platform.juggler;
    // Stops a fade-in still under way; otherwise its completion would detach the veil in the
    // middle of the new pause.
    global.removeTweens(pauseVeil.get());
    pauseVeil->alpha = 0;
    play->uiContainer.addChild(*pauseVeil);
    Tween fade(pauseVeil.get(), play->lifetime(), kPauseFadeSeconds, easing::linear);
    fade.animate(&pauseVeil->alpha, kPauseVeilAlpha);
    global.add(std::move(fade));
}

// Leaves alpha as it is, so a resume during the fade-out brightens from the level reached without
// a jump. The veil comes off the screen only once it is fully clear.
void LevelManager::pauseFadeIn() {
    if (!playLive()) return;
    Clock& global = game.platform.juggler;
    global.removeTweens(pauseVeil.get());
    Tween fade(pauseVeil.get(), play->lifetime(), kPauseFadeSeconds, easing::linear);
    fade.animate(&pauseVeil->alpha, 0.0).onComplete([this] { pauseVeil->removeFromParent(); });
    global.add(std::move(fade));
}

void LevelManager::openTalkText(int Type, std::string Text, int Type2,
                                std::optional<std::string> Text2,
                                std::optional<std::string> Text3) {
    if (!playLive()) {
        trace("LevelManager: a talk needs a play screen");
        return;
    }
    play->openTalkText(Type, std::move(Text), Type2, std::move(Text2), std::move(Text3));
}

// Starts a chain in which each step launches the next: the text grows on gameClock, holds on the
// global clock, then fadeToCredits darkens the screen on gameClock and changes state.
void LevelManager::addCongratsText() {
    if (!playLive()) {
        trace("LevelManager: the end sequence needs a play screen");
        return;
    }
    if (endStarted_) {
        trace("LevelManager: the end sequence runs already");
        return;
    }
    endStarted_ = true;

    black->alpha = 0;
    // Added before the text, so the text is drawn above it and stays readable once the screen is
    // black.
    play->uiContainer.addChild(*black);
    congratsText->scaleX = 0;
    congratsText->scaleY = 0;
    play->uiContainer.addChild(*congratsText);

    const LifetimeRef owner = play->lifetime();
    // The elastic easing swings past full size before it settles at 1.
    Tween grow(congratsText.get(), owner, kEndGrowSeconds, easing::elasticOut);
    grow.animate(&congratsText->scaleX, 1.0)
        .animate(&congratsText->scaleY, 1.0)
        .onComplete([this, owner] {
            // The hold runs on the global clock, so it goes on behind a pause box; it ends
            // with the play screen.
            game.platform.juggler.delayedCall(
                kEndHoldSeconds, [this] { fadeToCredits(); }, owner);
        });
    game.gameClock.add(std::move(grow));
}

// Uses play without a playLive() test because it is reached from the delayed call, which is tied
// to the play screen's lifetime. A new caller would have to make that check itself.
void LevelManager::fadeToCredits() {
    Tween fade(black.get(), play->lifetime(), kEndFadeSeconds, easing::linear);
    // The state changes only on completion, when the black quad is fully opaque.
    fade.animate(&black->alpha, 1.0).onComplete([this] {
        game.changeState(Game::CREDITS_STATE, Game::FADE_TO_BLACK);
    });
    game.gameClock.add(std::move(fade));
}

} // namespace skarnel
