#include "objects/Level.hpp"

#include <numbers>
#include <string>

#include "code/Game.hpp"
#include "managers/CollisionManager.hpp"
#include "managers/LevelManager.hpp"
#include "objects/BombArrow.hpp"
#include "objects/BreakableBlock.hpp"
#include "objects/Door.hpp"
#include "objects/DragonStone.hpp"
#include "objects/FireArrow.hpp"
#include "objects/FloatJump.hpp"
#include "objects/Heart.hpp"
#include "objects/HeartContainer.hpp"
#include "objects/HighJump.hpp"
#include "objects/Pot.hpp"
#include "objects/QuiverContainer.hpp"
#include "objects/Switch.hpp"
#include "objects/SwitchBlock.hpp"
#include "objects/PlayerBombShot.hpp"
#include "objects/PlayerShot.hpp"
#include "platform/Trace.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

struct Backdrop {
    const char* texture;
    double stepX; ///< units between tiles
    double stepY;
};

/// The backdrop of a header code, or null for a code without one.
const Backdrop* backdropFor(int code) {
    static const Backdrop kBackdrops[] = {
        {"backgroundTile", 50, 50},
        {"skyBackgroundTile", 480, 270},
        {"backgroundCave", 50, 50},
        {"skyBakcgroundBlue", 480, 270},
    };
    if (code < 1 || code > 4) return nullptr;
    return &kBackdrops[code - 1];
}

// Tile codes of block rows.
constexpr int kGreyBrick = 1;
constexpr int kBlueBrick = 2;
constexpr int kRedBrick = 3;
constexpr int kGreenBrick = 4;
constexpr int kEarth = 11;
constexpr int kEarthToo = 12; ///< drawn from the earth set like 11
constexpr int kCloud = 13;

/// Upper bounds of the uniform draw for the grey bricks 1..6; above the last, brick 7.
constexpr double kGreyShares[] = {0.64, 0.7, 0.76, 0.82, 0.88, 0.94};
constexpr const char* kGreyStamps[] = {"grayBlock",  "grayBlock2", "grayBlock3", "grayBlock4",
                                       "grayBlock5", "grayBlock6", "grayBlock7"};
/// Upper bounds of the uniform draw for the earth centres 1 and 2; above, centre 3.
constexpr double kEarthCentreShares[] = {0.333, 0.667};
constexpr const char* kEarthCentres[] = {"center1Dirt", "center2Dirt", "center3Dirt"};

constexpr double kDegreesToRadians = std::numbers::pi / 180;

} // namespace

double Level::uniform() { return game.random.uniform(); }

Level::Level(Game& g) : game(g) {
    container.y = game.deviceHeight;
    backContainer.y = game.deviceHeight;
    container.addChild(quadBatch);
    backContainer.addChild(backQuadBatch);
    block.addType(game.collisionManager->floorCb);
    enemyBlock.addType(game.collisionManager->enemyBlockCb);
    backTile_.smoothing = false;
}

Level::~Level() = default;

void Level::add(int LevelNumber, int Width, int Height, int Background) {
    // 1. Camera bounds.
    game.camMaxX = static_cast<int>(Width * kTile);
    game.camMaxY = static_cast<int>(Height * kTile);

    // 2. Start empty.
    levelNumber = LevelNumber;
    for (auto* held : {&breakableBlockRows, &switchBlockRows, &enemyRows, &itemRows, &doorRows, &doodadRows}) {
        held->clear();
    }
    skipped_.clear();
    quadBatch.clear();
    backQuadBatch.clear();

    // 3. Backdrop, 4. tile grid, 5.-6. rows and stamps.
    drawBackdrop(Width, Height, Background);
    tileArray.assign(static_cast<std::size_t>(std::max(Width, 0)),
                     std::vector<int>(static_cast<std::size_t>(std::max(Height, 0)), EMPTY));
    if (LevelNumber >= 0 && static_cast<std::size_t>(LevelNumber) < game.levelArray.size()) {
        readRows(game.levelArray[static_cast<std::size_t>(LevelNumber)], Width, Height);
    } else {
        trace("Level: no room " + std::to_string(LevelNumber));
    }

    // 7. Both bodies at the stage's bottom-left corner, 8. the rectangles.
    block.setPosition({0, static_cast<double>(game.deviceHeight)});
    enemyBlock.setPosition({0, static_cast<double>(game.deviceHeight)});
    buildRectangles(Width, Height);

    // 9. Into the play screen, then the spawns.
    if (play) {
        play->backgroundContainer.addChild(container);
        play->farBackgroundContainer.addChild(backContainer);
        play->space.add(block);
        play->space.add(enemyBlock);
    }
    spawnHeld();

    // 10. The tiles are drawn from one cached texture until the next build.
    quadBatch.bake();
}

void Level::drawBackdrop(int Width, int Height, int Background) {
    const Backdrop* backdrop = backdropFor(Background);
    if (!backdrop) return;
    backTile_.setTexture(game.assets->texture(backdrop->texture));
    backTile_.readjustSize();
    backTile_.pivotY = backTile_.height;
    const double roomW = Width * kTile;
    const double roomH = Height * kTile;
    for (double i = 0; i < roomW; i += backdrop->stepX) {
        for (double j = 0; j < roomH; j += backdrop->stepY) {
            backTile_.x = i;
            backTile_.y = -j;
            backQuadBatch.stamp(backTile_);
        }
    }
}

void Level::readRows(const std::vector<LevelRow>& rows, int Width, int Height) {
    const auto inGrid = [&](int c, int r) { return c >= 0 && c < Width && r >= 0 && r < Height; };
    const auto field = [](const LevelRow& row, std::size_t i) -> std::string_view {
        return i < row.size() ? std::string_view(row[i]) : std::string_view();
    };
    // Row 0 is the header.
    for (std::size_t n = 1; n < rows.size(); ++n) {
        const LevelRow& row = rows[n];
        const std::string_view kind = field(row, 0);
        if (kind == "block") {
            const std::string_view type = field(row, 1);
            const int c = levelInt(field(row, 2));
            const int r = levelInt(field(row, 3));
            if (!inGrid(c, r)) {
                trace("Level: room " + std::to_string(levelNumber) + ": block cell (" + std::to_string(c) +
                      ", " + std::to_string(r) + ") outside the room, skipped");
                continue;
            }
            tileArray[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = BLOCK;
            Image* stamp = chooseStamp(field(row, 5), type);
            if (!stamp) continue;
            stamp->x = c * kTile + kTile / 2;
            stamp->y = -r * kTile - kTile / 2;
            stamp->rotation = skarnel::levelNumber(field(row, 4)) * kDegreesToRadians;
            quadBatch.stamp(*stamp);
            stamp->rotation = 0; // the stamps are shared; others place them unturned
        } else if (kind == "enemyBlock") {
            const int c = levelInt(field(row, 1));
            const int r = levelInt(field(row, 2));
            if (!inGrid(c, r)) {
                trace("Level: room " + std::to_string(levelNumber) + ": enemy-block cell (" +
                      std::to_string(c) + ", " + std::to_string(r) + ") outside the room, skipped");
                continue;
            }
            tileArray[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = ENEMY_BLOCK;
        } else if (kind == "breakableBlock" || kind == "switchBlock") {
            auto& held = kind == "breakableBlock" ? breakableBlockRows : switchBlockRows;
            held.push_back({{}, levelInt(field(row, 1)), levelInt(field(row, 2))});
        } else if (kind == "enemy" || kind == "item" || kind == "door" || kind == "doodad") {
            auto& held = kind == "enemy" ? enemyRows : kind == "item" ? itemRows : kind == "door" ? doorRows : doodadRows;
            held.push_back({field(row, 1), levelInt(field(row, 2)), levelInt(field(row, 3))});
        } else {
            skipRow("row", kind);
        }
    }
}

Image* Level::chooseStamp(std::string_view tileCode, std::string_view type) {
    const int tile = levelInt(tileCode);
    LevelManager& lm = *game.levelManager;
    Image* stamp = nullptr;
    switch (tile) {
    case kGreyBrick: {
        const double n = uniform();
        std::size_t i = 0;
        while (i < std::size(kGreyShares) && n >= kGreyShares[i]) ++i;
        stamp = lm.stamp(kGreyStamps[i]);
        break;
    }
    case kBlueBrick: stamp = &lm.blueBlock; break;
    case kRedBrick: stamp = &lm.redBlock; break;
    case kGreenBrick: stamp = &lm.greenBlock; break;
    case kEarth:
    case kEarthToo:
        if (type == "noEdge") {
            const double n = uniform();
            std::size_t i = 0;
            while (i < std::size(kEarthCentreShares) && n >= kEarthCentreShares[i]) ++i;
            stamp = lm.stamp(kEarthCentres[i]);
        } else {
            stamp = lm.stamp(std::string(type) + "Dirt");
        }
        break;
    case kCloud:
        stamp = type == "noEdge" ? &lm.centerCloud : lm.stamp(std::string(type) + "Cloud");
        break;
    default:
        // A code without a stamp: the cell stays solid and shows nothing.
        skipRow("tile code", tileCode);
        return nullptr;
    }
    if (!stamp) skipRow("stamp", type);
    return stamp;
}

void Level::buildRectangles(int Width, int Height) {
    blockShapes_.clear();
    enemyBlockShapes_.clear();
    const CollisionFilter world{groups::WORLD, groups::ALL};
    for (int r = 0; r < Height; ++r) {
        int c = 0;
        while (c < Width) {
            const int mark = tileArray[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
            if (mark == EMPTY) {
                ++c;
                continue;
            }
            const int first = c;
            while (c < Width && tileArray[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] == mark) ++c;
            const double width = (c - first) * kTile;
            // Left edge first·20, top edge −(r + 1)·20, in the bodies' coordinates.
            auto shape = std::make_unique<Shape>(
                Shape::Box{width, kTile, {first * kTile + width / 2, -(r + 1) * kTile + kTile / 2}});
            shape->setFilter(world);
            if (mark == BLOCK) {
                block.attach(*shape);
                blockShapes_.push_back(std::move(shape));
            } else {
                shape->setSensor(true);
                enemyBlock.attach(*shape);
                enemyBlockShapes_.push_back(std::move(shape));
            }
        }
    }
}

void Level::spawnHeld() {
    // The spawns go through the level manager kind by kind, each in row order:
    // breakable blocks, switch blocks, enemies, items, doors, doodads. A kind whose class
    // the game does not have yet spawns nothing.
    LevelManager& lm = *game.levelManager;
    for (const HeldRow& row : breakableBlockRows) lm.spawnBreakableBlock(row.x, row.y);
    for (const HeldRow& row : switchBlockRows) lm.spawnSwitchBlock(row.x, row.y);
    for (const HeldRow& row : enemyRows) spawnEnemy(row);
    for (const HeldRow& row : itemRows) {
        if (!lm.spawnItem(row.type, row.x, row.y)) skipRow("item", row.type);
    }
    for (const HeldRow& row : doorRows) lm.spawnDoor(levelInt(row.type), row.x, row.y);
    for (const HeldRow& row : doodadRows) lm.spawnDoodad(row.type, row.x, row.y);
}

void Level::skipRow(std::string_view kind, std::string_view type) {
    for (const auto& [k, t] : skipped_) {
        if (k == kind && t == type) return;
    }
    skipped_.emplace_back(kind, type);
    trace("Level: room " + std::to_string(levelNumber) + ": nothing spawns for " + std::string(kind) +
          (type.empty() ? std::string() : " \"" + std::string(type) + "\""));
}

void Level::update() {
    // Each frame: the live enemies, then the axes, arrows, bomb blasts, enemy shots,
    // pickups, pots and switch blocks are stepped and the finished ones returned to their
    // pools. Every one of these lists joins with its class; a room without them has
    // nothing to step. Lists are walked from the back, since a finished object leaves its list.
    LevelManager& lm = *game.levelManager;
    updateEnemies();
    updateAxes();
    for (std::size_t i = lm.playerShotArray.size(); i-- > 0;) {
        PlayerShot* shot = lm.playerShotArray[i];
        shot->update();
        if (shot->dead) lm.destroyPlayerShot(shot);
    }
    for (std::size_t i = lm.playerBombShotArray.size(); i-- > 0;) {
        PlayerBombShot* blast = lm.playerBombShotArray[i];
        blast->update();
        if (blast->dead) lm.destroyPlayerBombShot(blast);
    }
    updateEnemyShots();

    updateItems();
}

void Level::updateItems() {
    // The pickups and the pots are returned once taken or broken; the switch blocks follow
    // the switch state.
    LevelManager& lm = *game.levelManager;
    for (std::size_t i = lm.heartArray.size(); i-- > 0;) {
        if (lm.heartArray[i]->dead) lm.destroyHeart(lm.heartArray[i]);
    }
    for (std::size_t i = lm.bombArrowArray.size(); i-- > 0;) {
        if (lm.bombArrowArray[i]->dead) lm.destroyBombArrow(lm.bombArrowArray[i]);
    }
    for (std::size_t i = lm.potArray.size(); i-- > 0;) {
        if (lm.potArray[i]->dead) lm.destroyPot(lm.potArray[i]);
    }
    for (std::size_t i = lm.switchBlockArray.size(); i-- > 0;) lm.switchBlockArray[i]->update();
}

void Level::remove() {
    // The room's objects go back to their pools kind by kind (doors first) as their
    // classes join. Then the static bodies are emptied and leave the space.
    LevelManager& lm = *game.levelManager;
    while (!lm.doorArray.empty()) lm.destroyDoor(lm.doorArray.back());
    removeBlocks();
    removeEnemies();
    while (!lm.axeArray.empty()) lm.destroyAxe(lm.axeArray.back());
    while (!lm.playerShotArray.empty()) lm.destroyPlayerShot(lm.playerShotArray.back());
    while (!lm.playerBombShotArray.empty()) lm.destroyPlayerBombShot(lm.playerBombShotArray.back());
    removeEnemyShots();
    removeItems();

    if (Space* space = block.space()) space->remove(block);
    if (Space* space = enemyBlock.space()) space->remove(enemyBlock);
    blockShapes_.clear();
    enemyBlockShapes_.clear();
    container.removeFromParent();
}

void Level::removeBlocks() {
    LevelManager& lm = *game.levelManager;
    while (!lm.breakableBlockArray.empty()) lm.destroyBreakableBlock(lm.breakableBlockArray.back());
    while (!lm.switchBlockArray.empty()) lm.destroySwitchBlock(lm.switchBlockArray.back());
}

void Level::removeItems() {
    // After the shots: the pickups, the chests, the stones, the switches and the pots.
    LevelManager& lm = *game.levelManager;
    while (!lm.heartArray.empty()) lm.destroyHeart(lm.heartArray.back());
    while (!lm.bombArrowArray.empty()) lm.destroyBombArrow(lm.bombArrowArray.back());
    while (!lm.heartContainerArray.empty()) lm.destroyHeartContainer(lm.heartContainerArray.back());
    while (!lm.quiverContainerArray.empty()) lm.destroyQuiverContainer(lm.quiverContainerArray.back());
    while (!lm.highJumpArray.empty()) lm.destroyHighJump(lm.highJumpArray.back());
    while (!lm.floatJumpArray.empty()) lm.destroyFloatJump(lm.floatJumpArray.back());
    while (!lm.fireArrowArray.empty()) lm.destroyFireArrow(lm.fireArrowArray.back());
    while (!lm.dragonStoneArray.empty()) lm.destroyDragonStone(lm.dragonStoneArray.back());
    while (!lm.switchArray.empty()) lm.destroySwitch(lm.switchArray.back());
    while (!lm.potArray.empty()) lm.destroyPot(lm.potArray.back());
}

void Level::destroy() {
    quadBatch.clear();
    backQuadBatch.clear();
    container.removeFromParent();
    backContainer.removeFromParent();
    play = nullptr;
}

} // namespace skarnel
