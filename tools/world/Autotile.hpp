#pragma once
// Chooses the stamp type and rotation of earth and cloud tiles from their neighbours, by the
// tile convention of content/TILES.md (shared with the tile art).
#include <string>
#include <vector>

namespace skarnel::world {

/// What a cell of a room holds, as far as the tiling cares.
enum class Cell {
    Empty,      // air, markers, enemy blocks, switch blocks
    Brick,      // tile codes 1 to 4 and breakable blocks: solid for earth and cloud alike
    Earth,      // tile codes 11 and 12
    Cloud,      // tile code 13
};

/// A room's cells, column 0 at the left, row 0 at the bottom. Cells outside count as solid.
class CellGrid final {
public:
    CellGrid(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    Cell at(int col, int row) const;  // outside the grid: Brick (solid for every set)
    void set(int col, int row, Cell cell);

private:
    int width_;
    int height_;
    std::vector<Cell> cells_;
};

/// The chosen stamp: the type name (without the "Dirt" or "Cloud" suffix) and the rotation
/// in degrees, clockwise on screen.
struct Stamp final {
    std::string type;
    int rotation = 0;
};

/// Open sides and inner corners of a tile, as bit masks.
struct Edges final {
    unsigned sides = 0;    // bit 0 top, 1 right, 2 bottom, 3 left
    unsigned corners = 0;  // bit 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left
};

/// The open sides and inner corners of the earth or cloud tile at (col, row).
Edges edgesAt(const CellGrid& grid, int col, int row);

/// Edges turned by `quarterTurns` quarter turns clockwise.
Edges rotate(Edges e, int quarterTurns);

/// The stamp of the earth or cloud tile at (col, row). Variants of one look are chosen by
/// a fixed hash of the column and row, so the same map always gives the same stamps.
Stamp chooseStamp(const CellGrid& grid, int col, int row);

} // namespace skarnel::world
