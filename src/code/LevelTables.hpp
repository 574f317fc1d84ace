#pragma once
// The world's tables, read once from the "levels" document: every room's rows, the door
// links and the chest slots.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace skarnel {

/// One row of a room: the header [x, y, width, height, background] or a content row whose
/// first field is its kind ("block", "enemyBlock", ..., "doodad"). Values stay the
/// document's texts; the door row's second field is its room's own number.
using LevelRow = std::vector<std::string>;

struct LevelTables {
    std::vector<std::vector<LevelRow>> levelArray; ///< index = room number
    std::vector<std::array<int, 6>> doorArray;     ///< [room, x, y, other room, other x, other y]
    std::vector<std::array<std::string, 2>> heartArray;  ///< [x, y] of heart chests; index = slot
    std::vector<std::array<std::string, 2>> quiverArray; ///< [x, y] of quiver chests; index = slot
};

inline constexpr std::size_t kHeartSlots = 6;   ///< length of the save record's heartData
inline constexpr std::size_t kQuiverSlots = 13; ///< length of the save record's quiverData
inline constexpr int kMaxRooms = 1024;
inline constexpr int kMaxRoomTiles = 128;    ///< the widest and the highest room, in tiles
inline constexpr int kTileUnits = 20;        ///< units, a tile's side
inline constexpr int kDoorPairDistance = 60; ///< units between two linked doors

/// The one way a level-table text is read as a number: trimmed decimal text; anything
/// else (empty, words, infinities) is 0.
double levelNumber(std::string_view text);
/// levelNumber truncated toward zero.
int levelInt(std::string_view text);

/// Reads the document's root element into empty tables.
void readLevelDocument(const pugi::xml_node& root, LevelTables& tables);

} // namespace skarnel
