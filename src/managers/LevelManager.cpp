#include "managers/LevelManager.hpp"

#include <array>

#include "code/Game.hpp"
#include "objects/Door.hpp"
#include "objects/Level.hpp"
#include "objects/Player.hpp"
#include "objects/PlayerBombShot.hpp"
#include "objects/PlayerShot.hpp"

namespace skarnel {

namespace {

enum class Mirror { None, Horizontal, Vertical };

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
    {"oneSideOneCornerLeftDirt", &LM::oneSideOneCornerLeftDirt, "flatCornerTile2Dirt", Mirror::None},
    {"oneSideOneCornerRightDirt", &LM::oneSideOneCornerRightDirt, "flatCornerTile2Dirt", Mirror::Horizontal},
    {"oneSideOneCornerLeft2Dirt", &LM::oneSideOneCornerLeft2Dirt, "flatCornerTileDirt", Mirror::None},
    {"oneSideOneCornerRight2Dirt", &LM::oneSideOneCornerRight2Dirt, "flatCornerTileDirt", Mirror::Horizontal},
    {"oneSideTwoCornersDirt", &LM::oneSideTwoCornersDirt, "flatTwoCornerTile2Dirt", Mirror::None},
    {"oneSideTwoCorners2Dirt", &LM::oneSideTwoCorners2Dirt, "flatTwoCornerTileDirt", Mirror::None},
    {"twoSidesCornerDirt", &LM::twoSidesCornerDirt, "cornerTile2Dirt", Mirror::None},
    {"twoSidesCorner2Dirt", &LM::twoSidesCorner2Dirt, "cornerTileDirt", Mirror::None},
    {"twoSidesCorner3Dirt", &LM::twoSidesCorner3Dirt, "cornerTileDirt", Mirror::Vertical},
    {"twoSidesCornerOneCornerDirt", &LM::twoSidesCornerOneCornerDirt, "cornerOneTile2Dirt", Mirror::None},
    {"twoSidesCornerOneCorner2Dirt", &LM::twoSidesCornerOneCorner2Dirt, "cornerOneTileDirt", Mirror::None},
    {"twoSidesCornerOneCorner3Dirt", &LM::twoSidesCornerOneCorner3Dirt, "cornerOneTileDirt", Mirror::Vertical},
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
    {"oneSideOneCornerLeftCloud", &LM::oneSideOneCornerLeftCloud, "flatCornerTile2Clouds", Mirror::Horizontal},
    {"oneSideOneCornerRightCloud", &LM::oneSideOneCornerRightCloud, "flatCornerTile2Clouds", Mirror::None},
    {"oneSideTwoCornersCloud", &LM::oneSideTwoCornersCloud, "flatTwoCornerTileClouds", Mirror::None},
    {"twoSidesCornerCloud", &LM::twoSidesCornerCloud, "cornerTileClouds", Mirror::None},
    {"twoSidesCornerOneCornerCloud", &LM::twoSidesCornerOneCornerCloud, "cornerOneTileClouds", Mirror::None},
    {"twoSidesStraightCloud", &LM::twoSidesStraightCloud, "topAndBottomTileClouds", Mirror::None},
    {"threeSidesCloud", &LM::threeSidesCloud, "peakTileClouds", Mirror::None},
    {"fourSidesCloud", &LM::fourSidesCloud, "blockTileClouds", Mirror::None},
    {"oneCornerCloud", &LM::oneCornerCloud, "oneCornerTileClouds", Mirror::None},
    {"twoCornersAdjCloud", &LM::twoCornersAdjCloud, "twoCornersTileClouds", Mirror::None},
    {"twoCornersOppCloud", &LM::twoCornersOppCloud, "diagonalCornerTileClouds", Mirror::None},
    {"threeCornersCloud", &LM::threeCornersCloud, "threeCornerTileClouds", Mirror::None},
    {"fourCornersCloud", &LM::fourCornersCloud, "fourCornerTileClouds", Mirror::None},
}};

constexpr std::size_t kPlayerShotPoolSize = 30;
constexpr std::size_t kPlayerBombShotPoolSize = 30;
constexpr std::size_t kDoorPoolSize = 10;

constexpr double kEndTextHeight = 90;  ///< units
constexpr double kEndTextSize = 40;
constexpr double kEndTextRise = 55;    ///< units above the stage's middle

} // namespace

LevelManager::LevelManager(Game& g) : game(g) {
    // The pools of the world objects come first, in the order of the pool table.
    // -- the archer's shots (rows 2 and 3) --
    playerShotPool = std::make_unique<ObjectPool<PlayerShot>>(game, kPlayerShotPoolSize);
    playerBombShotPool = std::make_unique<ObjectPool<PlayerBombShot>>(game, kPlayerBombShotPoolSize);
    // -- the doors (row 45) --
    doorPool = std::make_unique<ObjectPool<Door>>(game, kDoorPoolSize);
    playerShotArray.reserve(kPlayerShotPoolSize);
    playerBombShotArray.reserve(kPlayerBombShotPoolSize);
    doorArray.reserve(kDoorPoolSize);
    buildStamps();

    const double w = game.deviceWidth;
    const double h = game.deviceHeight;
    congratsText = std::make_unique<TextField>(w, kEndTextHeight, "THE END", &game.assets->font("editUndo_0"),
                                               kEndTextSize, 0xFFFFFF);
    congratsText->setHAlign(HAlign::Center);
    congratsText->pivotX = w / 2;
    congratsText->pivotY = kEndTextHeight / 2;
    congratsText->x = w / 2;
    congratsText->y = h / 2 - kEndTextRise;

    black = std::make_unique<Quad>(w, h, 0x000000);
    black->touchable = false;
}

LevelManager::~LevelManager() = default;

void LevelManager::buildStamps() {
    for (const StampRow& row : kStamps) {
        Image& image = this->*row.member;
        image.setTexture(game.assets->texture(row.texture));
        image.width = kTileSize;
        image.height = kTileSize;
        image.smoothing = false;
        image.pivotX = kTileSize / 2;
        image.pivotY = kTileSize / 2;
        if (row.mirror == Mirror::Horizontal) image.scaleX = -1;
        if (row.mirror == Mirror::Vertical) image.scaleY = -1;
        image.name = row.field;
    }
}

Image* LevelManager::stamp(std::string_view fieldName) {
    for (const StampRow& row : kStamps) {
        if (fieldName == row.field) return &(this->*row.member);
    }
    return nullptr;
}

} // namespace skarnel
