#include "objects/Level.hpp"

#include <algorithm>
#include <numbers>
#include <string>

#include "code/Game.hpp"
#include "managers/CollisionManager.hpp"
#include "managers/LevelManager.hpp"
#include "objects/BlackKnight.hpp"
#include "objects/BombArrow.hpp"
#include "objects/BreakableBlock.hpp"
#include "objects/Door.hpp"
#include "objects/Dragon.hpp"
#include "objects/DragonStone.hpp"
#include "objects/FireArrow.hpp"
#include "objects/FloatJump.hpp"
#include "objects/Heart.hpp"
#include "objects/HeartContainer.hpp"
#include "objects/HighJump.hpp"
#include "objects/PlayerBombShot.hpp"
#include "objects/PlayerShot.hpp"
#include "objects/Pot.hpp"
#include "objects/QuiverContainer.hpp"
#include "objects/SpiderBoss.hpp"
#include "objects/Switch.hpp"
#include "objects/SwitchBlock.hpp"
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

/// Where a boss's reward chest stands in the boss's own room. Only the boss's gate (or its
/// death) puts a chest there; an item row on that spot gives the chest its slot and nothing more.
struct RewardSpot {
    std::string_view boss; ///< the enemy row's type
    int x, y;              ///< level units
};
constexpr RewardSpot kRewardSpots[] = {
    {"spiderBoss", SpiderBoss::kRewardX, SpiderBoss::kRewardY},
    {"scorpion", LevelManager::kScorpionChestX, LevelManager::kScorpionChestY},
    {"blackKnight", BlackKnight::kRewardX, BlackKnight::kRewardY},
    {"dragonBoss", Dragon::kRewardX, Dragon::kRewardY},
    {"dragon", Dragon::kRewardX, Dragon::kRewardY},
};

bool isChest(std::string_view item) {
    return item == "HeartContainer" || item == "QuiverContainer" || item == "HighJump" ||
           item == "FloatJump" || item == "FireArrow";
}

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
    // A room keeps within 0..kMaxRoomTiles tiles each way, whatever its header says: the
    // grid, the backdrop and the tile cache grow with it.
    const auto keepSize = [LevelNumber](int tiles, const char* side) {
        const int kept = std::clamp(tiles, 0, kMaxRoomTiles);
        if (kept != tiles) {
            trace("Level: room " + std::to_string(LevelNumber) + ": " + side + " " +
                  std::to_string(tiles) + " tiles kept to " + std::to_string(kept));
        }
        return kept;
    };
    Width = keepSize(Width, "width");
    Height = keepSize(Height, "height");

    // The camera bounds.
    game.camMaxX = static_cast<int>(Width * kTile);
    game.camMaxY = static_cast<int>(Height * kTile);

    // Start empty.
    levelNumber = LevelNumber;
    for (auto* held :
         {&breakableBlockRows, &switchBlockRows, &enemyRows, &itemRows, &doorRows, &doodadRows}) {
        held->clear();
    }
    skipped_.clear();
    quadBatch.clear();
    backQuadBatch.clear();

    // The backdrop, the tile grid, then the rows and their stamps.
    drawBackdrop(Width, Height, Background);
    tileArray.assign(static_cast<std::size_t>(std::max(Width, 0)),
                     std::vector<int>(static_cast<std::size_t>(std::max(Height, 0)), EMPTY));
    if (LevelNumber >= 0 && static_cast<std::size_t>(LevelNumber) < game.levelArray.size()) {
        readRows(game.levelArray[static_cast<std::size_t>(LevelNumber)], Width, Height);
    } else {
        trace("Level: no room " + std::to_string(LevelNumber));
    }

    // Both bodies at the stage's bottom-left corner, then the rectangles.
    block.setPosition({0, static_cast<double>(game.deviceHeight)});
    enemyBlock.setPosition({0, static_cast<double>(game.deviceHeight)});
    buildRectangles(Width, Height);

    // Into the play screen, then the spawns.
    if (play) {
        play->backgroundContainer.addChild(container);
        play->farBackgroundContainer.addChild(backContainer);
        play->space.add(block);
        play->space.add(enemyBlock);
    }
    spawnHeld();

    // The tiles are drawn from one cached texture until the next build.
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
                trace("Level: room " + std::to_string(levelNumber) + ": block cell (" +
                      std::to_string(c) + ", " + std::to_string(r) + ") outside the room, skipped");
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
            auto& held = kind == "enemy"  ? enemyRows
                         : kind == "item" ? itemRows
                         : kind == "door" ? doorRows
                                          : doodadRows;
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
        while (i < std::size(kGreyShares) && n >= kGreyShares[i])
            ++i;
        stamp = lm.stamp(kGreyStamps[i]);
        break;
    }
    case kBlueBrick:
        stamp = &lm.blueBlock;
        break;
    case kRedBrick:
        stamp = &lm.redBlock;
        break;
    case kGreenBrick:
        stamp = &lm.greenBlock;
        break;
    case kEarth:
    case kEarthToo:
        if (type == "noEdge") {
            const double n = uniform();
            std::size_t i = 0;
            while (i < std::size(kEarthCentreShares) && n >= kEarthCentreShares[i])
                ++i;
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
            while (c < Width &&
                   tileArray[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] == mark)
                ++c;
            const double width = (c - first) * kTile;
            // Left edge first·20, top edge −(r + 1)·20, in the bodies' coordinates.
            auto shape = std::make_unique<Shape>(Shape::Box{
                width, kTile, {first * kTile + width / 2, -(r + 1) * kTile + kTile / 2}});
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
    // breakable blocks, switch blocks, enemies, items, doors, doodads. A type that names no
    // kind spawns nothing (traced once).
    LevelManager& lm = *game.levelManager;
    for (const HeldRow& row : breakableBlockRows)
        lm.spawnBreakableBlock(row.x, row.y);
    for (const HeldRow& row : switchBlockRows)
        lm.spawnSwitchBlock(row.x, row.y);
    for (const HeldRow& row : enemyRows)
        spawnEnemy(row);
    for (const HeldRow& row : itemRows) {
        if (onRewardSpot(row)) continue;
        if (!lm.spawnItem(row.type, row.x, row.y)) skipRow("item", row.type);
    }
    for (const HeldRow& row : doorRows)
        lm.spawnDoor(levelInt(row.type), row.x, row.y);
    for (const HeldRow& row : doodadRows)
        lm.spawnDoodad(row.type, row.x, row.y);
}

bool Level::onRewardSpot(const HeldRow& item) const {
    if (!isChest(item.type)) return false;
    for (const RewardSpot& spot : kRewardSpots) {
        if (item.x != spot.x || item.y != spot.y) continue;
        for (const HeldRow& enemy : enemyRows) {
            if (enemy.type == spot.boss) return true;
        }
    }
    return false;
}

void Level::skipRow(std::string_view kind, std::string_view type) {
    for (const auto& [k, t] : skipped_) {
        if (k == kind && t == type) return;
    }
    skipped_.emplace_back(kind, type);
    trace("Level: room " + std::to_string(levelNumber) + ": nothing spawns for " +
          std::string(kind) + (type.empty() ? std::string() : " \"" + std::string(type) + "\""));
}

void Level::update() {
    // Each frame: the live enemies, then the axes, arrows, bomb blasts, enemy shots,
    // pickups, pots and switch blocks are stepped and the finished ones returned to their
    // pools. Lists are walked from the back, since a finished object leaves its list.
    updateEnemies();
    updateShots();
    updateItems();
}

void Level::updateItems() {
    // The pickups and the pots are returned once taken or broken; the switch blocks follow
    // the switch state.
    LevelManager& lm = *game.levelManager;
    kinds::forEachInWalk<kinds::Group::Item>([&]<class T>() {
        if constexpr (kinds::kAll[kinds::rowOf<T>()].room.returnsDead) {
            std::vector<T*>& live = lm.live<T>();
            for (std::size_t i = live.size(); i-- > 0;) {
                if (live[i]->dead) lm.destroy<T>(live[i]);
            }
        }
    });
    for (std::size_t i = lm.switchBlockArray.size(); i-- > 0;)
        lm.switchBlockArray[i]->update();
}

void Level::remove() {
    // The room's objects go back to their pools kind by kind: the doors, the blocks, the
    // enemies, the shots, then the items. Then the static bodies are emptied and leave the
    // space.
    LevelManager& lm = *game.levelManager;
    while (!lm.doorArray.empty())
        lm.destroyDoor(lm.doorArray.back());
    removeBlocks();
    removeEnemies();
    removeShots();
    removeItems();

    if (Space* space = block.space()) space->remove(block);
    if (Space* space = enemyBlock.space()) space->remove(enemyBlock);
    blockShapes_.clear();
    enemyBlockShapes_.clear();
    container.removeFromParent();
}

void Level::removeBlocks() {
    LevelManager& lm = *game.levelManager;
    while (!lm.breakableBlockArray.empty())
        lm.destroyBreakableBlock(lm.breakableBlockArray.back());
    while (!lm.switchBlockArray.empty())
        lm.destroySwitchBlock(lm.switchBlockArray.back());
}

void Level::removeItems() {
    // After the shots: the pickups, the chests, the stones, the switches and the pots, in
    // their places in the table.
    LevelManager& lm = *game.levelManager;
    kinds::forEachInWalk<kinds::Group::Item>([&]<class T>() {
        std::vector<T*>& live = lm.live<T>();
        while (!live.empty())
            lm.destroy<T>(live.back());
    });
}

void Level::destroy() {
    quadBatch.clear();
    backQuadBatch.clear();
    container.removeFromParent();
    backContainer.removeFromParent();
    play = nullptr;
}

} // namespace skarnel
