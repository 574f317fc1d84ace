#include "Autotile.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace skarnel::world {
namespace {

// Builds a grid from rows written top row first: '#' earth, '~' cloud, '1' brick, '.' air.
CellGrid gridOf(const std::vector<std::string>& topFirst) {
    const int h = static_cast<int>(topFirst.size());
    const int w = static_cast<int>(topFirst[0].size());
    CellGrid g(w, h);
    for (int k = 0; k < h; ++k) {
        for (int c = 0; c < w; ++c) {
            const char ch = topFirst[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
            g.set(c, h - 1 - k,
                  ch == '#'   ? Cell::Earth
                  : ch == '~' ? Cell::Cloud
                  : ch == '1' ? Cell::Brick
                              : Cell::Empty);
        }
    }
    return g;
}

struct Case {
    const char* shape;
    std::vector<std::string> map; // top row first
    int col, row;                 // the tile looked at (row 0 at the bottom)
    std::set<std::string> types;  // accepted types (a base type and its numbered looks)
    int rotation;
};

// ctest and failures name a case by its shape.
void PrintTo(const Case& c, std::ostream* os) { *os << c.shape; }

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.shape;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

class AutotileShapes : public ::testing::TestWithParam<Case> {};

TEST_P(AutotileShapes, PicksTypeAndRotation) {
    const Case& c = GetParam();
    const Stamp s = chooseStamp(gridOf(c.map), c.col, c.row);
    EXPECT_TRUE(c.types.count(s.type)) << c.shape << ": got " << s.type;
    EXPECT_EQ(s.rotation, c.rotation) << c.shape << ": " << s.type;
}

const std::vector<std::string> kFloorAndWall = {
    "......", "#.....", "#.....", "######", "######",
};

INSTANTIATE_TEST_SUITE_P(
    Shapes, AutotileShapes,
    ::testing::Values(
        // A floor: grass on top, plain earth under it. The room's edges count as solid.
        Case{"floor surface", {"....", "####", "####"}, 1, 1, {"oneSide", "oneSide2"}, 0},
        Case{"floor inside", {"....", "####", "####"}, 1, 0, {"noEdge"}, 0},
        // A one-tile wall standing in the air: open left and right, a peak on top.
        Case{"wall side",
             {"....#...", "....#...", "....#...", "########"},
             4,
             2,
             {"twoSidesStraight", "twoSidesStraight2"},
             90},
        Case{"peak",
             {"........", "....#...", "....#...", "########"},
             4,
             2,
             {"threeSides", "threeSides2", "threeSides3", "threeSides4"},
             0},
        // The notch where the wall meets the floor: the floor tile under the corner has a
        // top-right inner corner, the left wall tile above the floor is open on the right.
        Case{"inner corner", kFloorAndWall, 0, 1, {"oneCorner"}, 90},
        Case{"floor beside the wall", kFloorAndWall, 1, 1, {"oneSide", "oneSide2"}, 0},
        Case{"wall above the corner", kFloorAndWall, 0, 2, {"oneSide", "oneSide2"}, 90},
        Case{"wall top", kFloorAndWall, 0, 3, {"twoSidesCorner", "twoSidesCorner2"}, 90},
        Case{"floor under the corner", kFloorAndWall, 1, 0, {"noEdge"}, 0},
        // A cloud island: ends are three-sided, the middle is open top and bottom; clouds have
        // no numbered looks.
        Case{"cloud left end", {".....", ".~~~.", "....."}, 1, 1, {"threeSides"}, 270},
        Case{"cloud middle", {".....", ".~~~.", "....."}, 2, 1, {"twoSidesStraight"}, 0},
        Case{"cloud right end", {".....", ".~~~.", "....."}, 3, 1, {"threeSides"}, 90},
        Case{"cloud single", {"...", ".~.", "..."}, 1, 1, {"fourSides"}, 0},
        // Bricks count as solid for earth: earth against a brick wall shows no edge there.
        Case{"earth against bricks", {"....", "1##1", "1##1"}, 1, 1, {"oneSide", "oneSide2"}, 0},
        // A ledge end over air: open top and right.
        Case{"ledge corner",
             {".....", "###..", "#####"},
             2,
             1,
             {"twoSidesCorner", "twoSidesCorner2"},
             90},
        // Clouds are a set of their own: a cloud on earth is open at the bottom.
        Case{"cloud on earth", {"....", ".~~.", "####"}, 1, 1, {"threeSides"}, 270}),
    caseName);

TEST(Autotile, NumberedLooksVaryAlongAFloorAndNeverChange) {
    const CellGrid g = gridOf({std::string(40, '.'), std::string(40, '#')});
    std::set<std::string> seen;
    for (int c = 0; c < 40; ++c) {
        const Stamp s = chooseStamp(g, c, 0);
        seen.insert(s.type);
        EXPECT_EQ(chooseStamp(g, c, 0).type, s.type);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"oneSide", "oneSide2"}));
}

TEST(Autotile, EveryShapeOfNeighboursHasAStamp) {
    // All 256 neighbourhoods of an earth and of a cloud tile find a stamp.
    for (const Cell self : {Cell::Earth, Cell::Cloud}) {
        for (unsigned m = 0; m < 256; ++m) {
            CellGrid g(3, 3);
            const int cols[8] = {0, 1, 2, 2, 2, 1, 0, 0};
            const int rows[8] = {2, 2, 2, 1, 0, 0, 0, 1};
            for (int k = 0; k < 8; ++k)
                g.set(cols[k], rows[k], (m >> k) & 1u ? self : Cell::Empty);
            g.set(1, 1, self);
            EXPECT_NO_THROW(chooseStamp(g, 1, 1)) << m;
        }
    }
}

} // namespace
} // namespace skarnel::world
