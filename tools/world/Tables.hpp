#pragma once
// The fixed vocabulary of the level document: the names the game knows for enemies, items,
// doodads and block stamps, with the pool size that bounds how many one room may hold (for
// enemies, items and blocks the game's own table of pooled kinds).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "managers/PooledKinds.hpp"

namespace skarnel::world {

/// A name of the level document and the pool it draws from. Several names can share one
/// pool ("impHorz" and "impVert"); `pool` names it and `limit` is its size.
struct PooledName final {
    std::string_view name;
    std::string_view pool;
    int limit;
};

/// Enemy row types.
const std::vector<PooledName>& enemyTypes();
/// Item row types ("SwitchLeft" and friends share the switch pool).
const std::vector<PooledName>& itemTypes();
/// The 95 doodad types.
const std::vector<PooledName>& doodadTypes();

/// Looks a name up in one of the tables above; empty when unknown.
std::optional<PooledName> findName(const std::vector<PooledName>& table, std::string_view name);

/// Whether `type` names a stamp of the earth set (tile codes 11 and 12) or of the cloud set (13),
/// "noEdge" included.
bool isEarthStamp(std::string_view type);
bool isCloudStamp(std::string_view type);

/// Tile codes that have a stamp: the four bricks and the earth and cloud sets.
bool isKnownTileCode(int code);
/// Backdrop codes with a backdrop texture (1 to 4).
bool isKnownBackground(int code);

// Object limits that are not one pool per name.
inline constexpr int kMaxDoorsPerRoom = 8;          // the door-glow emitter pool
inline constexpr int kMaxBreakableBlocks = static_cast<int>(kinds::poolSize("BreakableBlock"));
inline constexpr int kMaxSwitchBlocks = static_cast<int>(kinds::poolSize("SwitchBlock"));
inline constexpr int kHeartChests = 6;              // length of the saved heart-chest list
inline constexpr int kQuiverChests = 13;            // length of the saved quiver-chest list

// The fixed rooms and spots of the world.
inline constexpr int kStartRoom = 0;
inline constexpr int kNewGameX = 230;   // units from the room's left edge
inline constexpr int kNewGameY = -138;  // units from the room's bottom, negative upward
inline constexpr int kLeftDoorX = 30;   // a door at this x stands in the left wall
inline constexpr int kDoorSpacing = 60; // units between two linked doors
inline constexpr int kTile = 20;        // units per tile side

/// A boss, its fixed room and the reward the room shows once it is beaten.
struct BossRoom final {
    std::string_view enemy;     // enemy row type
    int room;
    std::string_view reward;    // item type of the reward ("" for the final boss)
    int rewardX, rewardY;       // level units
    std::string_view grants;    // ability the reward gives (see Progression)
};
const std::vector<BossRoom>& bossRooms();

} // namespace skarnel::world
