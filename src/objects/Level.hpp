#pragma once
// One room of the world built from its rows of the level document: the camera bounds, the
// tiled backdrop, the block tiles stamped into one baked quad batch, the collision
// rectangles merged along each tile row, and the room's objects spawned through the level
// manager. One Level serves every room of a play screen: remove empties it, add builds the
// next room.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "code/LevelTables.hpp"
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/QuadBatch.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"

namespace skarnel {

class Enemy;
class Game;
class Play;

/// Owns its two containers, their quad batches, the room's two static bodies and their
/// shapes. Refers to the play screen (set by refPlay) whose layers and space it joins.
/// add, remove and destroy must not run inside a physics step.
class Level final {
public:
    static constexpr double kTile = 20; ///< units, a tile's side
    // Marks of the tile grid.
    static constexpr int EMPTY = 0;
    static constexpr int BLOCK = 1;       ///< solid
    static constexpr int ENEMY_BLOCK = 2; ///< invisible wall for enemies only
    // Backdrop codes of the room's header row.
    static constexpr int NO_BACKGROUND = 0;

    /// A row held for spawning: its type text (a view into the root's level tables, which
    /// live for the whole run) and its position (level units or a cell).
    struct HeldRow {
        std::string_view type;
        int x = 0;
        int y = 0;
    };

    explicit Level(Game& game);
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    Game& game;
    Play* play = nullptr;

    /// The block tiles, at y = deviceHeight; joins the play screen's backgroundContainer.
    Container container;
    QuadBatch quadBatch;
    /// The backdrop, at y = deviceHeight; joins the play screen's farBackgroundContainer.
    Container backContainer;
    QuadBatch backQuadBatch;
    /// The room's solid rectangles (floorCb) and enemy-block sensors (enemyBlockCb).
    Body block{BodyType::Static};
    Body enemyBlock{BodyType::Static};
    /// Width columns, left to right, of Height marks, bottom row first.
    std::vector<std::vector<int>> tileArray;
    /// The room built last.
    int levelNumber = 0;

    // The rows held by the last build, in row order.
    std::vector<HeldRow> breakableBlockRows;
    std::vector<HeldRow> switchBlockRows;
    std::vector<HeldRow> enemyRows;
    std::vector<HeldRow> itemRows;
    std::vector<HeldRow> doorRows; ///< type: the room number
    std::vector<HeldRow> doodadRows;

    void refPlay(Play& P) { play = &P; }
    /// Builds room LevelNumber of the root's levelArray; Width and Height in tiles, and the
    /// backdrop code, come from the room's header row.
    void add(int LevelNumber, int Width, int Height, int Background);
    /// Steps the room's live objects and returns the finished ones.
    void update();
    /// Returns every object of the room, clears both static bodies and takes them and the
    /// tile layer out of the play screen. A later add may follow at once.
    void remove();
    /// Drops the tiles; once, at the end of play, after remove.
    void destroy();

    // ---- The enemies and their shots ----
    /// The live enemies, joined afresh from the level manager's lists at every update.
    std::vector<Enemy*> enemies;

    /// The shapes of the last build, bottom row first, left to right.
    const std::vector<std::unique_ptr<Shape>>& blockShapes() const { return blockShapes_; }
    const std::vector<std::unique_ptr<Shape>>& enemyBlockShapes() const {
        return enemyBlockShapes_;
    }

private:
    void drawBackdrop(int Width, int Height, int Background);
    void readRows(const std::vector<LevelRow>& rows, int Width, int Height);
    /// The stamp of a block row's tile code and type, or null (traced) when there is none.
    Image* chooseStamp(std::string_view tileCode, std::string_view type);
    void buildRectangles(int Width, int Height);
    void spawnHeld();
    /// A chest item on the reward spot of a boss of this room: its boss places it, not the row.
    bool onRewardSpot(const HeldRow& item) const;
    /// Each frame: returns the taken pickups and broken pots, steps the switch blocks.
    void updateItems();
    /// Teardown of the breakable and switch blocks (after the doors), and of the pickups,
    /// chests, stones, switches and pots (after the shots).
    void removeBlocks();
    void removeItems();
    // The enemies and their shots (LevelEnemies.cpp).
    void spawnEnemy(const HeldRow& row);
    void joinEnemies();
    void destroyEnemy(Enemy& enemy);
    void updateEnemies();
    /// The axes, arrows, bomb blasts and enemy shots: stepped, and returned when finished.
    void updateShots();
    void removeEnemies();
    void removeShots();
    /// Traces, once per kind and type in a build, a row for which nothing is spawned.
    void skipRow(std::string_view kind, std::string_view type);
    /// A uniform number in [0, 1) from the game's random source.
    double uniform();

    Image backTile_{nullptr};
    std::vector<std::unique_ptr<Shape>> blockShapes_;
    std::vector<std::unique_ptr<Shape>> enemyBlockShapes_;
    std::vector<std::pair<std::string_view, std::string_view>> skipped_;
};

} // namespace skarnel
