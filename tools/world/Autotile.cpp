/*
 * Picks a stamp name and rotation for an earth or cloud cell by matching its open sides and inner
 * corners against a table of shapes. chooseStamp gets the two masks from edgesAt, which compares
 * the cell with its neighbours in the CellGrid, then tries the table shapes at 0 to 3 quarter
 * turns until both masks agree. Sides and corners are both four-bit masks numbered clockwise, so
 * one rotation rule serves them. The grid has to be filled first, because a later change to a
 * neighbour can change the stamp.
 */
#include "Autotile.hpp"

#include <array>
#include <stdexcept>

namespace skarnel::world {

namespace {

// The clockwise order of the bits is what lets rotateMask turn a shape by shifting; renumbering
// them breaks the matching.
constexpr unsigned kTop = 1, kRight = 2, kBottom = 4, kLeft = 8;
// Corner bit i sits where side i begins, going clockwise: top-left before top, top-right before
// right.
constexpr unsigned kTL = 1, kTR = 2, kBR = 4, kBL = 8;

// A shape at rotation 0. Variants must be filled from the front, since chooseStamp stops counting
// at the first null.
struct StampType {
    const char* name;
    unsigned sides;
    unsigned corners;
    bool earthOnly;
    std::array<const char*, 3> variants;  // further earth looks of the same shape
};

// The table of content/TILES.md, in its order.
constexpr std::array<StampType, 17> kTypes = {{
    {"noEdge", 0, 0, false, {}},
    {"oneSide", kTop, 0, false, {"oneSide2"}},
    {"oneSideOneCornerLeft", kTop, kBL, false, {"oneSideOneCornerLeft2"}},
    {"oneSideOneCornerRight", kTop, kBR, false, {"oneSideOneCornerRight2"}},
    {"oneSideTwoCorners", kTop, kBL | kBR, false, {"oneSideTwoCorners2"}},
    {"twoSidesCorner", kTop | kLeft, 0, false, {"twoSidesCorner2"}},
    {"twoSidesCorner3", kBottom | kLeft, 0, true, {}},
    {"twoSidesCornerOneCorner", kTop | kLeft, kBR, false, {"twoSidesCornerOneCorner2"}},
    {"twoSidesCornerOneCorner3", kBottom | kLeft, kTR, true, {}},
    {"twoSidesStraight", kTop | kBottom, 0, false, {"twoSidesStraight2"}},
    {"threeSides", kTop | kLeft | kRight, 0, false, {"threeSides2", "threeSides3", "threeSides4"}},
    {"fourSides", kTop | kRight | kBottom | kLeft, 0, false, {}},
    {"oneCorner", 0, kTL, false, {}},
    {"twoCornersAdj", 0, kTL | kTR, false, {}},
    {"twoCornersOpp", 0, kTL | kBR, false, {}},
    {"threeCorners", 0, kTL | kTR | kBR, false, {}},
    {"fourCorners", 0, kTL | kTR | kBR | kBL, false, {}},
}};

// Top and left (9) turned once: 18 | 1 is 19, and the mask cuts it to 3, top and right.
// quarterTurns must not be negative.
unsigned rotateMask(unsigned m, int quarterTurns) {
    // Each quarter turn clockwise moves bit i to bit i + 1 (top to right, ..., left to top).
    for (int i = 0; i < quarterTurns; ++i) m = ((m << 1) | (m >> 3)) & 0xFu;
    return m;
}

// Not symmetric: earth next to brick is closed, brick next to earth is open. Earth and cloud are
// open to each other.
bool sameSet(Cell self, Cell other) {
    return other == self || other == Cell::Brick;
}

// A fixed, well-mixed hash of a cell, so variant choices look scattered but never change.
unsigned cellHash(int col, int row) {
    // Unsigned arithmetic lets large products and negative inputs wrap with a defined result.
    // Changing a constant here reshuffles the looks of existing maps.
    unsigned h = static_cast<unsigned>(col) * 73856093u ^ static_cast<unsigned>(row) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

} // namespace

CellGrid::CellGrid(int width, int height)
    : width_(width), height_(height),
      cells_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Cell::Empty) {}

Cell CellGrid::at(int col, int row) const {
    // Lets edgesAt ask for neighbours of border cells without checks of its own; a tile at the rim
    // has no open side toward the outside.
    if (col < 0 || row < 0 || col >= width_ || row >= height_) return Cell::Brick;
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(col)];
}

void CellGrid::set(int col, int row, Cell cell) {
    // Writes outside the grid are dropped silently.
    if (col < 0 || row < 0 || col >= width_ || row >= height_) return;
    cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(col)] = cell;
}

Edges rotate(Edges e, int quarterTurns) {
    return {rotateMask(e.sides, quarterTurns), rotateMask(e.corners, quarterTurns)};
}

Edges edgesAt(const CellGrid& grid, int col, int row) {
    const Cell self = grid.at(col, row);
    // Row numbers grow upward: the top neighbour is row + 1.
    const bool top = sameSet(self, grid.at(col, row + 1));
    const bool right = sameSet(self, grid.at(col + 1, row));
    const bool bottom = sameSet(self, grid.at(col, row - 1));
    const bool left = sameSet(self, grid.at(col - 1, row));
    Edges e;
    if (!top) e.sides |= kTop;
    if (!right) e.sides |= kRight;
    if (!bottom) e.sides |= kBottom;
    if (!left) e.sides |= kLeft;
    // A corner counts only when both sides that meet there are closed. With the top open, an empty
    // top-left cell adds nothing beyond kTop, which keeps the masks within the shapes of the
    // table.
    if (top && left && !sameSet(self, grid.at(col - 1, row + 1))) e.corners |= kTL;
    if (top && right && !sameSet(self, grid.at(col + 1, row + 1))) e.corners |= kTR;
    if (bottom && right && !sameSet(self, grid.at(col + 1, row - 1))) e.corners |= kBR;
    if (bottom && left && !sameSet(self, grid.at(col - 1, row - 1))) e.corners |= kBL;
    return e;
}

Stamp chooseStamp(const CellGrid& grid, int col, int row) {
    const Cell self = grid.at(col, row);
    // A position outside the grid reads as Brick and so throws here too.
    if (self != Cell::Earth && self != Cell::Cloud) {
        throw std::logic_error("chooseStamp: not an earth or cloud tile");
    }
    const bool earth = self == Cell::Earth;
    const Edges want = edgesAt(grid, col, row);
    for (const StampType& t : kTypes) {
        if (t.earthOnly && !earth) continue;
        // The first match wins, so table order and then the smallest turn decide. Open left and
        // right (10) is twoSidesStraight (5) turned once, giving 90 degrees.
        for (int q = 0; q < 4; ++q) {
            const Edges got = rotate(Edges{t.sides, t.corners}, q);
            if (got.sides != want.sides || got.corners != want.corners) continue;
            Stamp s{t.name, q * 90};
            if (earth) {
                // Counts the base look plus its variants: threeSides has 4, so pick 0 keeps the
                // base name and pick 2 takes variants[1], threeSides3. Clouds keep the base name.
                std::size_t looks = 1;
                while (looks <= t.variants.size() && t.variants[looks - 1] != nullptr) ++looks;
                const std::size_t pick = cellHash(col, row) % looks;
                if (pick > 0) s.type = t.variants[pick - 1];
            }
            return s;
        }
    }
    throw std::logic_error("chooseStamp: no stamp matches");  // the table covers every shape
}

} // namespace skarnel::world
