#pragma once
// The level document "levels" as plain data: what the room compiler writes and the
// validator reads. Coordinates follow the document: cells are (column, row from the bottom);
// object positions are level units from the room's left edge and bottom, negative upward.
#include <string>
#include <vector>

namespace skarnel::world {

struct BlockRow final {
    std::string type;  // stamp type for earth and cloud, "brick" for the bricks
    int x = 0, y = 0;  // cell
    int rotation = 0;  // degrees
    int tile = 0;      // tile code
};

struct CellRow final {
    int x = 0, y = 0;
};

struct ObjectRow final {
    std::string type;      // empty for doors
    int x = 0, y = 0;      // level units
    bool guarded = false;  // doors only, our own annotation: the way lies behind the room's boss
};

/// One room: its header and its content rows, grouped by kind.
struct Level final {
    int number = 0;
    int x = 0, y = 0;           // place on the world plan in units (left edge, bottom edge)
    int width = 0, height = 0;  // tiles
    int background = 0;
    std::string area;           // our own annotation: the area the room belongs to
    std::string arrive;         // our own annotation: abilities held on arrival ("none", "high+bombs")
    std::vector<BlockRow> blocks;
    std::vector<CellRow> enemyBlocks;
    std::vector<CellRow> switchBlocks;
    std::vector<CellRow> breakableBlocks;
    std::vector<ObjectRow> enemies;
    std::vector<ObjectRow> items;
    std::vector<ObjectRow> doors;
    std::vector<ObjectRow> doodads;
};

/// The whole document; `levels` in document order (the compiler writes them by number).
struct Document final {
    int numLevels = 0;
    std::vector<Level> levels;
};

/// Writes the document as XML text: root `levels` with `numLevels`, one `level` per room.
std::string writeXml(const Document& doc);

/// Something in the XML text that the game's tolerant reader would read differently from its
/// text (a number attribute that is not a plain decimal integer, a missing attribute).
struct ReadProblem final {
    std::string where;  // "room 3 door 2 attribute x"
    std::string what;
};

/// Reads XML text into a document. Malformed XML throws std::runtime_error; attribute texts
/// that are not plain integers read as the game would read them (0 or truncated) and are
/// listed in `problems`.
Document readXml(const std::string& text, std::vector<ReadProblem>& problems);

} // namespace skarnel::world
