#include "Validator.hpp"

#include "Tables.hpp"
#include "Traversal.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace skarnel::world {

namespace {

constexpr int kMinRoomWidth = 24;    // tiles: the stage at 16:9 is 480 x 270 units
constexpr int kMinRoomHeight = 14;   // tiles
constexpr int kMaxRoomTiles = 128;   // tiles each way: the game keeps larger rooms to this
constexpr int kMaxPlanWidth = 20800;  // units: the pause box's world map at 40 units per map unit
constexpr int kMaxPlanHeight = 8000;  // units
constexpr int kNewGameEntryDoorX = 196;  // a right-wall door here gives the new-game entry x 230
constexpr int kMinRightDoorX = 66;       // below this the entry x reads as a left-wall door's

std::string pos(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

bool isChest(const std::string& type) {
    return type == "HeartContainer" || type == "QuiverContainer" || type == "HighJump" || type == "FloatJump" ||
           type == "FireArrow";
}

/// The boss of room `l` on whose reward spot the chest item `o` stands, or null. The game
/// builds no item chest there: the boss's gate places its reward on the next entry after
/// the win, and the item row only gives that chest its slot.
const BossRoom* rewardSpotOf(const Level& l, const ObjectRow& o) {
    if (!isChest(o.type)) return nullptr;
    for (const BossRoom& b : bossRooms()) {
        if (b.reward.empty() || o.x != b.rewardX || o.y != b.rewardY) continue;
        for (const ObjectRow& e : l.enemies) {
            if (e.type == b.enemy) return &b;
        }
    }
    return nullptr;
}


// The walk-in through a door. The archer comes in 34 units outside the wall and walks 54 (56
// from the menu) without controls, so his 24-unit box ends 62 units from the wall, inside
// the third tile beyond the wall. An enemy that stands or turns there meets him while he
// cannot act, or pushes him back through the door. So the doorway's two tiles and the three
// beyond it, from the door's floor up to the doorway's top, stay free of enemies: 100 units
// from the wall, which leaves 38 units between the walked-in archer and the nearest enemy.
constexpr int kDoorwayTiles = 2;
constexpr int kDoorClearTiles = 3;
constexpr int kDoorwayRows = 3;

enum class Mover { Walker, Hanging, Fixed };

/// How an enemy moves, for the door rule: walkers patrol the floor and turn at walls, enemy
/// blocks and doors; thread spiders drop from where they hang; every other one (fliers,
/// shooters, jumpers, bosses) counts by its spawn point.
Mover moverOf(const std::string& type) {
    static const std::set<std::string> walkers = {
        "skeleton", "armorSkeleton", "ninjaSkeleton", "goblin", "armorGoblin", "slime",
        "bigGoblin", "lizard", "worgen", "crawlingGargoyle"};
    if (walkers.count(type)) return Mover::Walker;
    if (type == "spider" || type == "greenSpider") return Mover::Hanging;
    return Mover::Fixed;
}

/// A room's cells as a walker meets them: solid (blocks, cracked bricks, switch blocks),
/// enemy blocks that turn it, and air. Rows from the bottom.
class WalkerGrid final {
public:
    explicit WalkerGrid(const Level& l) : w_(std::max(0, l.width)), h_(std::max(0, l.height)) {
        cells_.assign(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), Air);
        for (const BlockRow& b : l.blocks) put(b.x, b.y, Solid);
        for (const CellRow& b : l.breakableBlocks) put(b.x, b.y, Solid);
        for (const CellRow& b : l.switchBlocks) put(b.x, b.y, Solid);
        for (const CellRow& b : l.enemyBlocks) put(b.x, b.y, Turn);  // a block there is a sensor
    }

    /// Every cell (column, row) the feet of a walker placed at cell (col, row) pass through: it
    /// falls to a floor, then walks both ways, turning at walls, enemy blocks and the room's
    /// sides (a doorway's side is the door, where it turns too), and drops off ledges.
    std::set<std::pair<int, int>> patrol(int col, int row) const {
        std::set<std::pair<int, int>> cells;
        if (!inside(col, row) || at(col, row) == Solid || !fall(col, row)) return cells;
        for (int startDir : {-1, 1}) {
            std::set<std::tuple<int, int, int>> seen;
            int c = col, r = row, dir = startDir;
            while (seen.insert({c, r, dir}).second) {
                cells.insert({c, r});
                const int next = c + dir;
                if (!inside(next, r) || at(next, r) != Air) {
                    dir = -dir;
                    continue;
                }
                c = next;
                if (!fall(c, r)) break;  // off the room's bottom
            }
        }
        return cells;
    }

private:
    enum Cell : unsigned char { Air, Solid, Turn };

    bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < w_ && r < h_; }
    Cell at(int c, int r) const {
        return cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(c)];
    }
    void put(int c, int r, Cell v) {
        if (inside(c, r)) cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(c)] = v;
    }
    /// Drops `r` onto the floor under column `c`; false when there is none.
    bool fall(int c, int& r) const {
        while (r > 0 && at(c, r - 1) != Solid) --r;
        return r > 0;
    }

    int w_, h_;
    std::vector<Cell> cells_;
};

class Checker final {
public:
    Checker(const Document& doc, const ValidatorOptions& options) : doc_(doc), options_(options) {}

    std::vector<Fault> run(const std::vector<ReadProblem>& problems) {
        for (const ReadProblem& p : problems) add(FaultKind::BadNumber, -1, p.where + ": " + p.what);
        rooms();
        for (const Level& l : doc_.levels) {
            sizeAndNames(l);
            counts(l);
            doorClearance(l);
            walkInAmbushes(l);
        }
        plan();
        doors();
        chests();
        if (options_.gameWorld) {
            fixedRooms();
            if (faults_.empty()) progression();  // the walk needs a sound document
        }
        return std::move(faults_);
    }

    /// The rewards in the order a player gains them, one step per entry.
    std::vector<unsigned> order() {
        const Traversal t(doc_);
        std::vector<unsigned> steps;
        playThrough(t, 0, &steps, nullptr);
        return steps;
    }

private:
    void add(FaultKind k, int room, std::string msg) { faults_.push_back({k, room, std::move(msg)}); }

    void rooms() {
        std::map<int, int> seen;
        for (const Level& l : doc_.levels) ++seen[l.number];
        if (doc_.numLevels < 1) add(FaultKind::MissingRoom, -1, "numLevels is " + std::to_string(doc_.numLevels));
        for (int i = 0; i < doc_.numLevels; ++i) {
            if (seen[i] == 0) add(FaultKind::MissingRoom, i, "room " + std::to_string(i) + " has no level element");
            if (seen[i] > 1) add(FaultKind::MissingRoom, i, "room " + std::to_string(i) + " is listed " + std::to_string(seen[i]) + " times");
        }
        for (const auto& [n, count] : seen) {
            if (n < 0 || n >= doc_.numLevels) add(FaultKind::MissingRoom, n, "room " + std::to_string(n) + " is outside 0.." + std::to_string(doc_.numLevels - 1));
        }
    }

    void sizeAndNames(const Level& l) {
        const int n = l.number;
        if (l.width < kMinRoomWidth || l.height < kMinRoomHeight) {
            add(FaultKind::RoomSize, n, "room is " + std::to_string(l.width) + " x " + std::to_string(l.height) +
                                            " tiles, smaller than the stage (24 x 14)");
        }
        if (l.width > kMaxRoomTiles || l.height > kMaxRoomTiles) {
            add(FaultKind::RoomSize, n,
                "room is " + std::to_string(l.width) + " x " + std::to_string(l.height) +
                    " tiles, larger than the game builds (" + std::to_string(kMaxRoomTiles) +
                    " each way)");
        }
        if (!isKnownBackground(l.background)) add(FaultKind::UnknownName, n, "backdrop code " + std::to_string(l.background));
        auto cellInside = [&](const char* kind, int x, int y) {
            if (x < 0 || y < 0 || x >= l.width || y >= l.height) {
                add(FaultKind::OutsideRoom, n, std::string(kind) + " cell " + pos(x, y) + " is outside the room");
            }
        };
        std::set<std::pair<int, int>> solid;
        for (const BlockRow& b : l.blocks) {
            cellInside("block", b.x, b.y);
            solid.insert({b.x, b.y});
            if (!isKnownTileCode(b.tile)) {
                add(FaultKind::UnknownName, n, "block " + pos(b.x, b.y) + " has tile code " + std::to_string(b.tile));
            } else if ((b.tile == 11 || b.tile == 12) && !isEarthStamp(b.type)) {
                add(FaultKind::UnknownName, n, "block " + pos(b.x, b.y) + ": \"" + b.type + "\" is no earth stamp");
            } else if (b.tile == 13 && !isCloudStamp(b.type)) {
                add(FaultKind::UnknownName, n, "block " + pos(b.x, b.y) + ": \"" + b.type + "\" is no cloud stamp");
            }
            if (b.rotation != 0 && b.rotation != 90 && b.rotation != 180 && b.rotation != 270) {
                add(FaultKind::UnknownName, n, "block " + pos(b.x, b.y) + " has rotation " + std::to_string(b.rotation));
            }
        }
        for (const CellRow& c : l.enemyBlocks) cellInside("enemyBlock", c.x, c.y);
        for (const CellRow& c : l.switchBlocks) {
            cellInside("switchBlock", c.x, c.y);
            if (solid.count({c.x, c.y})) add(FaultKind::OutsideRoom, n, "switchBlock " + pos(c.x, c.y) + " sits on a block");
        }
        for (const CellRow& c : l.breakableBlocks) {
            cellInside("breakableBlock", c.x, c.y);
            if (solid.count({c.x, c.y})) add(FaultKind::OutsideRoom, n, "breakableBlock " + pos(c.x, c.y) + " sits on a block");
        }
        auto objects = [&](const char* kind, const std::vector<ObjectRow>& rows, const std::vector<PooledName>* table) {
            for (const ObjectRow& o : rows) {
                if (table != nullptr && !findName(*table, o.type)) {
                    add(FaultKind::UnknownName, n, std::string(kind) + " type \"" + o.type + "\" at " + pos(o.x, o.y));
                }
                if (o.x < 0 || o.x > l.width * kTile || o.y > 0 || o.y < -l.height * kTile) {
                    add(FaultKind::OutsideRoom, n, std::string(kind) + " " + o.type + " at " + pos(o.x, o.y) + " is outside the room");
                }
            }
        };
        auto notInSolid = [&](const char* kind, const std::vector<ObjectRow>& rows) {
            for (const ObjectRow& o : rows) {
                const int col = static_cast<int>(std::floor(o.x / static_cast<double>(kTile)));
                const int row = static_cast<int>(std::floor(-o.y / static_cast<double>(kTile)));
                if (solid.count({col, row})) {
                    add(FaultKind::InsideSolid, n, std::string(kind) + " " + o.type + " at " + pos(o.x, o.y) + " is inside a block");
                }
            }
        };
        for (const CellRow& c : l.breakableBlocks) solid.insert({c.x, c.y});
        notInSolid("enemy", l.enemies);
        notInSolid("item", l.items);
        objects("enemy", l.enemies, &enemyTypes());
        objects("item", l.items, &itemTypes());
        objects("door", l.doors, nullptr);
        objects("doodad", l.doodads, &doodadTypes());
    }

    void counts(const Level& l) {
        const int n = l.number;
        auto limit = [&](const std::string& what, int count, int max) {
            if (count > max) {
                add(FaultKind::PoolLimit, n, std::to_string(count) + " " + what + " in one room, the pool holds " + std::to_string(max));
            }
        };
        limit("doors", static_cast<int>(l.doors.size()), kMaxDoorsPerRoom);
        limit("breakable blocks", static_cast<int>(l.breakableBlocks.size()), kMaxBreakableBlocks);
        limit("switch blocks", static_cast<int>(l.switchBlocks.size()), kMaxSwitchBlocks);
        auto pools = [&](const std::vector<ObjectRow>& rows, const std::vector<PooledName>& table, std::map<std::string, int> extra) {
            std::map<std::string, int> used = std::move(extra);
            for (const ObjectRow& o : rows) {
                if (auto p = findName(table, o.type)) ++used[std::string(p->pool)];
            }
            for (const auto& [pool, count] : used) {
                for (const PooledName& p : table) {
                    if (p.pool == pool) { limit(pool + " objects", count, p.limit); break; }
                }
            }
        };
        pools(l.enemies, enemyTypes(), {});
        // A beaten boss's reward takes a chest of its kind from the same pool; an item on its
        // spot is never built, so it takes none.
        std::map<std::string, int> rewards;
        for (const BossRoom& b : bossRooms()) {
            for (const ObjectRow& e : l.enemies) {
                if (e.type == b.enemy && !b.reward.empty()) ++rewards[std::string(b.reward)];
            }
        }
        std::vector<ObjectRow> built;
        for (const ObjectRow& o : l.items) {
            if (rewardSpotOf(l, o) == nullptr) built.push_back(o);
        }
        pools(built, itemTypes(), rewards);
        // A chest of another kind on a boss's reward spot never shows.
        for (const ObjectRow& o : l.items) {
            const BossRoom* b = rewardSpotOf(l, o);
            if (b != nullptr && o.type != b->reward) {
                add(FaultKind::FixedRoom, n, o.type + " at " + pos(o.x, o.y) + " stands on the " + std::string(b->enemy) +
                                                 "'s reward spot, where only its " + std::string(b->reward) + " is placed");
            }
        }
        pools(l.doodads, doodadTypes(), {});
    }

    /// No enemy stands or patrols in the walk-in of a door (see kDoorClearTiles).
    void doorClearance(const Level& l) {
        const WalkerGrid grid(l);
        const int zoneTiles = kDoorwayTiles + kDoorClearTiles;
        for (const ObjectRow& e : l.enemies) {
            const int col = static_cast<int>(std::floor(e.x / static_cast<double>(kTile)));
            const int row = static_cast<int>(std::floor(-e.y / static_cast<double>(kTile)));
            const Mover mover = moverOf(e.type);
            std::set<std::pair<int, int>> cells;
            if (mover == Mover::Walker) cells = grid.patrol(col, row);
            else cells.insert({col, row});
            for (const ObjectRow& d : l.doors) {
                const bool left = d.x == kLeftDoorX;
                const int floorRow = -(d.y + 30) / kTile;  // the doorway's lowest row
                const int top = mover == Mover::Hanging ? l.height : floorRow + kDoorwayRows;
                int nearest = zoneTiles;  // the closest cell in the zone, in tiles from the wall
                for (const auto& [c, r] : cells) {
                    if (r >= floorRow && r < top) nearest = std::min(nearest, left ? c : l.width - 1 - c);
                }
                if (nearest >= zoneTiles) continue;
                const char* what = mover == Mover::Walker ? " walks " : mover == Mover::Hanging ? " hangs " : " stands ";
                const int gap = nearest - kDoorwayTiles;  // tiles between it and the doorway
                const std::string where = gap < 0    ? "in the doorway"
                                          : gap == 0 ? "right by the doorway"
                                                     : std::string(mover == Mover::Walker ? "to " : "") + std::to_string(gap) +
                                                           (gap == 1 ? " tile" : " tiles") + " from the doorway";
                add(FaultKind::EnemyAtDoor, l.number,
                    e.type + " at " + pos(e.x, e.y) + what + where + " of the door at " + pos(d.x, d.y) + ", where the archer walks in; keep " +
                        std::to_string(kDoorClearTiles) + " tiles beyond the doorway clear");
            }
        }
    }

    void plan() {
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool first = true;
        for (const Level& l : doc_.levels) {
            const int x0 = l.x, x1 = l.x + l.width * kTile, y0 = l.y - l.height * kTile, y1 = l.y;
            if (first) { minX = x0; maxX = x1; minY = y0; maxY = y1; first = false; }
            minX = std::min(minX, x0); maxX = std::max(maxX, x1);
            minY = std::min(minY, y0); maxY = std::max(maxY, y1);
        }
        if (maxX - minX > kMaxPlanWidth || maxY - minY > kMaxPlanHeight) {
            add(FaultKind::RoomSize, -1, "the plan spans " + std::to_string(maxX - minX) + " x " + std::to_string(maxY - minY) +
                                             " units, more than the world map shows (20800 x 8000)");
        }
        for (std::size_t i = 0; i < doc_.levels.size(); ++i) {
            for (std::size_t j = i + 1; j < doc_.levels.size(); ++j) {
                const Level& a = doc_.levels[i];
                const Level& b = doc_.levels[j];
                const bool apart = a.x + a.width * kTile <= b.x || b.x + b.width * kTile <= a.x ||
                                   a.y <= b.y - b.height * kTile || b.y <= a.y - a.height * kTile;
                if (!apart) add(FaultKind::RoomOverlap, a.number, "room overlaps room " + std::to_string(b.number) + " on the plan");
            }
        }
    }

    void doors() {
        struct D { const Level* l; const ObjectRow* d; int wx, wy; };
        std::vector<D> all;
        for (const Level& l : doc_.levels) {
            for (const ObjectRow& d : l.doors) all.push_back({&l, &d, l.x + d.x, l.y + d.y});
        }
        std::map<int, std::set<int>> graph;
        for (const D& a : all) {
            const int n = a.l->number;
            const std::string at = "door at " + pos(a.d->x, a.d->y);
            int partners = 0;
            for (const D& b : all) {
                if (&a == &b || a.wy != b.wy || (a.wx - b.wx != kDoorSpacing && b.wx - a.wx != kDoorSpacing)) continue;
                ++partners;
                graph[n].insert(b.l->number);
                const bool aLeft = a.d->x == kLeftDoorX, bLeft = b.d->x == kLeftDoorX;
                // Report each bad link once, from its left-hand door.
                if (a.wx < b.wx && (aLeft || !bLeft)) {
                    add(FaultKind::DoorWall, n, at + " links to room " + std::to_string(b.l->number) +
                                                    " without pairing a right-wall door with the left-wall door beyond it");
                }
            }
            if (partners == 0) add(FaultKind::DoorPartner, n, at + " has no partner");
            if (partners > 1) add(FaultKind::DoorPartner, n, at + " has " + std::to_string(partners) + " partners");
            if (a.d->x != kLeftDoorX && (a.d->x == kNewGameEntryDoorX || a.d->x < kMinRightDoorX)) {
                add(FaultKind::DoorEntry, n, at + ": a right-wall door at x 196 or below 66 gives a wrong entry point");
            }
            doorSpot(*a.l, *a.d);
        }
        // Every room reachable from room 0 through doors.
        std::set<int> seen{kStartRoom};
        std::vector<int> todo{kStartRoom};
        while (!todo.empty()) {
            const int r = todo.back();
            todo.pop_back();
            for (int o : graph[r]) {
                if (seen.insert(o).second) todo.push_back(o);
            }
        }
        for (const Level& l : doc_.levels) {
            if (!seen.count(l.number)) add(FaultKind::Unreachable, l.number, "no chain of doors leads here from room 0");
        }
    }

    void doorSpot(const Level& l, const ObjectRow& d) {
        const int n = l.number;
        const std::string at = "door at " + pos(d.x, d.y);
        const bool left = d.x == kLeftDoorX;
        if (!left && d.x != l.width * kTile - kLeftDoorX) {
            add(FaultKind::DoorSpot, n, at + " stands in neither wall (x 30 or " + std::to_string(l.width * kTile - kLeftDoorX) + ")");
            return;
        }
        if ((d.y + 30) % kTile != 0 || d.y + 30 > 0) {
            add(FaultKind::DoorSpot, n, at + ": its bottom (y + 30) is not on a tile edge");
            return;
        }
        std::set<std::pair<int, int>> solid;
        for (const BlockRow& b : l.blocks) solid.insert({b.x, b.y});
        for (const CellRow& b : l.breakableBlocks) solid.insert({b.x, b.y});
        for (const CellRow& b : l.switchBlocks) solid.insert({b.x, b.y});
        const int row = -(d.y + 30) / kTile;
        const int c0 = left ? 0 : l.width - 2;
        for (int c = c0; c < c0 + 2; ++c) {
            for (int r = row; r < row + 3; ++r) {
                if (solid.count({c, r}) || r >= l.height) {
                    add(FaultKind::DoorSpot, n, at + ": its doorway is blocked at cell " + pos(c, r));
                    return;
                }
            }
        }
        if (!solid.count({c0, row - 1}) && !solid.count({c0 + 1, row - 1})) {
            add(FaultKind::DoorSpot, n, at + " has no floor under its doorway");
        }
    }

    /// Coming through a door the archer walks in without controls to 50 units from the wall
    /// and only then can act. A runner on the floor he walks in on must stand beyond its run
    /// distance, and a tile more for its idle walk meanwhile, from that spot, or it is already
    /// charging when he gets control; a spider that drops on its thread must not hang over
    /// the walk-in and the three tiles past it.
    void walkInAmbushes(const Level& l) {
        constexpr int kWalkInEnd = 50; // units from the wall: the door's entry x and its walk out
        constexpr int kRunDistance = 160; // units along x that start a lizard's or a worgen's run
        constexpr int kRunnerClearance = kRunDistance + kTile;
        constexpr int kDropClearTiles = 3; // tiles past the walk-in's end kept free of spiders
        auto isRunner = [](const std::string& t) { return t == "lizard" || t == "worgen"; };
        auto drops = [](const std::string& t) { return t == "spider" || t == "greenSpider"; };

        std::set<std::pair<int, int>> solid;
        for (const BlockRow& b : l.blocks)
            solid.insert({b.x, b.y});
        for (const CellRow& b : l.breakableBlocks)
            solid.insert({b.x, b.y});
        std::set<std::pair<int, int>> floors = solid;
        for (const CellRow& b : l.switchBlocks)
            floors.insert({b.x, b.y});
        auto cellOf = [](int x, int y) {
            return std::pair{static_cast<int>(std::floor(x / static_cast<double>(kTile))),
                             static_cast<int>(std::floor(-y / static_cast<double>(kTile)))};
        };

        for (const ObjectRow& d : l.doors) {
            const bool left = d.x == kLeftDoorX;
            if (!left && d.x != l.width * kTile - kLeftDoorX) continue; // doorSpot reports it
            const int endX = left ? kWalkInEnd : l.width * kTile - kWalkInEnd;
            const int endCol = cellOf(endX, 0).first;
            const int row = -(d.y + 30) / kTile; // the doorway's lowest row; its floor is row - 1
            const std::string door = "the door at " + pos(d.x, d.y);
            for (const ObjectRow& e : l.enemies) {
                const auto [col, r] = cellOf(e.x, e.y);
                if (isRunner(e.type) && std::abs(e.x - endX) < kRunnerClearance && r >= row) {
                    // On the same floor: it lands on the doorway's floor row, and the floor runs
                    // on unbroken from the walk-in to it with no wall across. An enemy block
                    // between only turns it back to charge again and again at his side.
                    int under = r;
                    while (under >= row && !floors.count({col, under}))
                        --under;
                    bool sameFloor = under == row - 1;
                    for (int c = std::min(col, endCol); sameFloor && c <= std::max(col, endCol);
                         ++c) {
                        if (!floors.count({c, row - 1}) || solid.count({c, row}) ||
                            solid.count({c, row + 1})) {
                            sameFloor = false;
                        }
                    }
                    if (sameFloor) {
                        add(FaultKind::DoorAmbush, l.number,
                            e.type + " at " + pos(e.x, e.y) +
                                " is already running at the archer when he walks in through " +
                                door + ": keep it at least " + std::to_string(kRunnerClearance) +
                                " units from x " + std::to_string(endX));
                    }
                }
                const bool overWalkIn =
                    left ? col <= endCol + kDropClearTiles : col >= endCol - kDropClearTiles;
                if (drops(e.type) && overWalkIn && r >= row) {
                    // It hangs over the walk-in when nothing solid stops its drop to the doorway.
                    bool clear = true;
                    for (int c = r; clear && c >= row; --c)
                        clear = !solid.count({col, c});
                    if (clear) {
                        add(FaultKind::DoorAmbush, l.number,
                            e.type + " at " + pos(e.x, e.y) + " hangs over the walk-in of " + door +
                                ": keep it more than " + std::to_string(kDropClearTiles) +
                                " tiles past x " + std::to_string(endX));
                    }
                }
            }
        }
    }

    void chests() {
        int hearts = 0, quivers = 0;
        std::map<std::string, std::map<std::pair<int, int>, int>> seen;
        for (const Level& l : doc_.levels) {
            for (const ObjectRow& o : l.items) {
                if (o.type == "HeartContainer") ++hearts;
                if (o.type == "QuiverContainer") ++quivers;
                if (o.type == "HeartContainer" || o.type == "QuiverContainer") {
                    auto& first = seen[o.type];
                    auto it = first.find({o.x, o.y});
                    if (it != first.end()) {
                        add(FaultKind::ChestPosition, l.number, o.type + " at " + pos(o.x, o.y) + " shares its slot with the one in room " +
                                                                    std::to_string(it->second));
                    } else {
                        first[{o.x, o.y}] = l.number;
                    }
                }
            }
        }
        if (options_.gameWorld && (hearts != kHeartChests || quivers != kQuiverChests)) {
            add(FaultKind::ChestCount, -1, std::to_string(hearts) + " heart chests and " + std::to_string(quivers) +
                                               " quiver chests; the save record holds 6 and 13");
        }
        if (!options_.gameWorld && (hearts > kHeartChests || quivers > kQuiverChests)) {
            add(FaultKind::ChestCount, -1, "more chests than the save record holds (6 heart, 13 quiver)");
        }
    }

    const Level* room(int number) const {
        for (const Level& l : doc_.levels) {
            if (l.number == number) return &l;
        }
        return nullptr;
    }

    void fixedRooms() {
        if (doc_.numLevels < 44) add(FaultKind::FixedRoom, -1, "the world needs rooms 0 to 43 for its bosses");
        for (const Level& l : doc_.levels) {
            for (const ObjectRow& e : l.enemies) {
                for (const BossRoom& b : bossRooms()) {
                    if (e.type == b.enemy && l.number != b.room) {
                        add(FaultKind::FixedRoom, l.number, std::string(b.enemy) + " belongs in room " + std::to_string(b.room));
                    }
                }
            }
        }
        for (const BossRoom& b : bossRooms()) {
            const Level* l = room(b.room);
            if (l == nullptr) continue;
            const long count = std::count_if(l->enemies.begin(), l->enemies.end(), [&](const ObjectRow& e) { return e.type == b.enemy; });
            if (count != 1) add(FaultKind::FixedRoom, b.room, "room needs exactly one " + std::string(b.enemy) + ", has " + std::to_string(count));
        }
        const Level* scorpion = room(42);
        if (scorpion != nullptr) {
            const bool listed = std::any_of(scorpion->items.begin(), scorpion->items.end(), [](const ObjectRow& o) {
                return o.type == "QuiverContainer" && o.x == 540 && o.y == -140;
            });
            if (!listed) add(FaultKind::FixedRoom, 42, "the scorpion's quiver chest at (540, -140) is not listed");
        }
        Traversal t(doc_);
        const std::size_t start = t.roomIndex(kStartRoom);
        if (start < doc_.levels.size() && !t.playerStandsAt(start, kNewGameX, kNewGameY + 18)) {
            add(FaultKind::NewGameSpot, kStartRoom, "the new-game spot (230, -138) is no standing spot on a floor");
        }
        for (const BossRoom& b : bossRooms()) {
            if (b.reward.empty()) continue;
            const std::size_t i = t.roomIndex(b.room);
            if (i >= doc_.levels.size()) continue;
            if (!standingSpotTouches(t, i, b.rewardX, b.rewardY)) {
                add(FaultKind::RewardSpot, b.room, std::string(b.reward) + " at " + pos(b.rewardX, b.rewardY) + " cannot be touched from a standing spot");
            }
        }
    }

    static bool standingSpotTouches(const Traversal& t, std::size_t room, int x, int y) {
        return t.touches(t.everyStandingSpot(0), room, x, y);
    }

    // The features the player must be able to reach in a room: its doors, chests, bosses and
    // dragon stones.
    struct Feature {
        enum Kind { Door, Chest, Target } kind;
        std::size_t room;
        std::size_t index;  // door index
        int x, y;
        std::string name;
    };

    std::vector<Feature> features() const {
        std::vector<Feature> out;
        for (std::size_t i = 0; i < doc_.levels.size(); ++i) {
            const Level& l = doc_.levels[i];
            for (std::size_t d = 0; d < l.doors.size(); ++d) {
                out.push_back({Feature::Door, i, d, l.doors[d].x, l.doors[d].y, "door"});
            }
            for (const ObjectRow& o : l.items) {
                if (o.type == "DragonStone") out.push_back({Feature::Target, i, 0, o.x, o.y, o.type});
                else if (o.type != "Pot" && o.type.rfind("Switch", 0) != 0) out.push_back({Feature::Chest, i, 0, o.x, o.y, o.type});
            }
            for (const ObjectRow& e : l.enemies) {
                for (const BossRoom& b : bossRooms()) {
                    if (e.type == b.enemy) out.push_back({Feature::Target, i, 0, e.x, e.y, e.type});
                }
            }
        }
        return out;
    }

    static bool reached(const Traversal& t, const Traversal::Reach& r, const Feature& f) {
        switch (f.kind) {
        case Feature::Door: return t.atDoor(r, f.room, f.index);
        case Feature::Chest: return t.touches(r, f.room, f.x, f.y);
        case Feature::Target: return t.inRange(r, f.room, f.x, f.y);
        }
        return false;
    }

    // Plays the world from nothing: walks, takes every reward it reaches, walks again, until
    // nothing new is gained. `withheld` rewards are never granted.
    unsigned playThrough(const Traversal& t, unsigned withheld, std::vector<unsigned>* order,
                         Traversal::Reach* everReached) const {
        unsigned held = 0;
        for (;;) {
            const Traversal::Reach r = t.reach(held);
            if (everReached != nullptr) {
                if (everReached->spots.empty()) *everReached = r;
                for (std::size_t i = 0; i < r.spots.size(); ++i) {
                    for (std::size_t k = 0; k < r.spots[i].size(); ++k) everReached->spots[i][k] |= r.spots[i][k];
                }
            }
            unsigned gained = 0;
            for (const BossRoom& b : bossRooms()) {
                if (b.reward.empty()) continue;
                const std::size_t i = t.roomIndex(b.room);
                if (i >= doc_.levels.size()) continue;
                const Level& l = doc_.levels[i];
                bool bossReached = false;
                for (const ObjectRow& e : l.enemies) {
                    if (e.type == b.enemy && t.inRange(r, i, e.x, e.y)) bossReached = true;
                }
                unsigned token = 0;
                parseAbilities(std::string(b.grants), token);
                if (bossReached && t.touches(r, i, b.rewardX, b.rewardY) && !(withheld & token)) {
                    gained |= token;
                    if (token == Quiver) gained |= Bombs;
                }
            }
            for (std::size_t i = 0; i < doc_.levels.size(); ++i) {
                const Level& l = doc_.levels[i];
                for (const ObjectRow& o : l.items) {
                    // A chest on a boss's reward spot comes only with the boss's win, above.
                    if (o.type == "QuiverContainer" && rewardSpotOf(l, o) == nullptr && t.touches(r, i, o.x, o.y)) {
                        gained |= Bombs;
                    }
                }
            }
            if ((held | gained) == held) return held;
            if (order != nullptr) order->push_back(gained & ~held);
            held |= gained;
        }
    }

    void progression() {
        const Traversal t(doc_);
        const std::vector<Feature> all = features();
        auto where = [&](const Feature& f) {
            return f.name + " at " + pos(f.x, f.y);
        };
        // Everything is reachable in the end.
        Traversal::Reach ever;
        const unsigned final = playThrough(t, 0, nullptr, &ever);
        for (const Feature& f : all) {
            if (!reached(t, ever, f)) {
                add(FaultKind::Progression, doc_.levels[f.room].number, where(f) + " is never reached (abilities in the end: " + abilityText(final) + ")");
            }
        }
        // Each room is complete with what the plan says the player brings.
        std::map<unsigned, Traversal::Reach> byArrival;
        for (std::size_t i = 0; i < doc_.levels.size(); ++i) {
            const Level& l = doc_.levels[i];
            unsigned arrive = 0;
            if (!parseAbilities(l.arrive.empty() ? "none" : l.arrive, arrive)) {
                add(FaultKind::Progression, l.number, "arrive \"" + l.arrive + "\" names an unknown ability");
                continue;
            }
            if ((arrive & final) != arrive) {
                add(FaultKind::Progression, l.number, "the plan brings " + l.arrive + " here, but the world only ever gives " + abilityText(final));
                continue;
            }
            if (!byArrival.count(arrive)) byArrival[arrive] = t.reach(arrive);
            const Traversal::Reach& r = byArrival[arrive];
            for (const Feature& f : all) {
                if (f.room == i && !reached(t, r, f)) {
                    add(FaultKind::Progression, l.number, where(f) + " is out of reach with " + abilityText(arrive) + " on arrival");
                }
            }
        }
        // The final boss only after all four other bosses' rewards.
        const std::size_t wizardRoom = t.roomIndex(43);
        if (wizardRoom < doc_.levels.size()) {
            for (unsigned token : {High, Double, Fire, Quiver}) {
                const unsigned held = playThrough(t, token, nullptr, nullptr);
                const Traversal::Reach r = t.reach(held);
                for (const ObjectRow& e : doc_.levels[wizardRoom].enemies) {
                    if (e.type == "blueWizard" && t.inRange(r, wizardRoom, e.x, e.y)) {
                        add(FaultKind::Progression, 43, "the final boss is reached without the reward " + abilityText(token));
                    }
                }
            }
        }
    }

    const Document& doc_;
    const ValidatorOptions& options_;
    std::vector<Fault> faults_;
};

} // namespace

const char* faultName(FaultKind kind) {
    switch (kind) {
    case FaultKind::BadNumber: return "bad number";
    case FaultKind::MissingRoom: return "missing room";
    case FaultKind::RoomSize: return "room size";
    case FaultKind::RoomOverlap: return "room overlap";
    case FaultKind::DoorPartner: return "door partner";
    case FaultKind::DoorWall: return "door wall";
    case FaultKind::DoorEntry: return "door entry";
    case FaultKind::DoorSpot: return "door spot";
    case FaultKind::DoorAmbush: return "door ambush";
    case FaultKind::Unreachable: return "unreachable room";
    case FaultKind::UnknownName: return "unknown name";
    case FaultKind::OutsideRoom: return "outside room";
    case FaultKind::InsideSolid: return "inside solid";
    case FaultKind::PoolLimit: return "pool limit";
    case FaultKind::ChestCount: return "chest count";
    case FaultKind::ChestPosition: return "chest position";
    case FaultKind::FixedRoom: return "fixed room";
    case FaultKind::NewGameSpot: return "new-game spot";
    case FaultKind::RewardSpot: return "reward spot";
    case FaultKind::EnemyAtDoor: return "enemy at door";
    case FaultKind::Progression: return "progression";
    }
    return "?";
}

std::vector<Fault> validate(const Document& doc, const std::vector<ReadProblem>& problems, const ValidatorOptions& options) {
    Checker c(doc, options);
    return c.run(problems);
}

std::vector<std::string> progressionOrder(const Document& doc) {
    const ValidatorOptions options;
    Checker c(doc, options);
    std::vector<std::string> out;
    for (unsigned step : c.order()) out.push_back(abilityText(step));
    return out;
}

std::string describe(const std::vector<Fault>& faults) {
    std::ostringstream out;
    for (const Fault& f : faults) {
        out << faultName(f.kind) << ": ";
        if (f.room >= 0) out << "room " << f.room << ": ";
        out << f.message << "\n";
    }
    return out.str();
}

} // namespace skarnel::world
