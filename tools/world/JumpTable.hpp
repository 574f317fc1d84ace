#pragma once
// The archer's jumps as the world validator counts them: how high each jump climbs and how
// far across it carries him at each rise. The game's own tests drive the real archer at
// ledges of several heights and across pits of several widths with each jump level and fail
// where he and this table part; every build runs that measurement (the target
// skarnel_jump_table) and fails with it, so the validator's reachability rests on what the
// archer really does.
namespace skarnel::world {

/// Units of one tile.
inline constexpr int kJumpTableTile = 20;

/// The highest ledge top, in units above the floor he jumps from, that each jump level
/// (the save field `jumpLevel`: 0 no boots, 1 high-jump boots, 2 double-jump boots) is
/// counted to reach. The real feet rise 29.2, 68.0 and 136.1 units (175 and 265 units/s
/// under 500 units/s², the step accelerating before it moves); each figure here stays a
/// little under the real rise, so that a ledge right at the top of a jump does not count.
inline constexpr int kJumpReachUnits[] = {28, 68, 136};

/// Whether the validator lets jump level `jumpLevel` climb a ledge `tiles` tiles high.
constexpr bool jumpReachesLedge(int jumpLevel, int tiles) {
    return tiles * kJumpTableTile <= kJumpReachUnits[jumpLevel];
}

/// How far across a jump carries him: the widest pit, in tiles, between the edge he takes
/// off from and the face of a ledge `rise` tiles higher (lower when negative) that he still
/// lands on, taking off at the edge and holding toward the ledge (the double jump's air jump
/// at its best moment). A pit of that many tiles is also how many columns lie between his
/// take-off spot at the edge and his landing spot at the face, as the validator counts spots.
/// Measured from kJumpCarryLowestRise up to the highest ledge each level climbs; a deeper
/// drop counts as the lowest measured one (a longer fall only carries him farther), and
/// kJumpCarryMost is as far as the measurement goes.
inline constexpr int kJumpCarryLowestRise = -4;
inline constexpr int kJumpCarryMost = 12;
inline constexpr int kJumpCarryRises = 11; // rises -4 to 6
inline constexpr int kJumpCarryTiles[3][kJumpCarryRises] = {
    // rise: -4  -3  -2  -1   0   1   2   3   4   5   6
    {7, 6, 6, 5, 5, 4, -1, -1, -1, -1, -1},      // no boots
    {9, 8, 8, 7, 7, 6, 6, 5, -1, -1, -1},        // jumping boots
    {12, 12, 12, 12, 12, 12, 12, 11, 11, 10, 9}, // double-jump boots
};

/// The widest pit a jump of `jumpLevel` carries him across onto a ledge `rise` tiles up
/// (down when negative); -1 when the ledge is out of the jump's reach.
constexpr int jumpCarryTiles(int jumpLevel, int rise) {
    if (rise < kJumpCarryLowestRise) rise = kJumpCarryLowestRise;
    const int i = rise - kJumpCarryLowestRise;
    if (i >= kJumpCarryRises || !jumpReachesLedge(jumpLevel, rise)) return -1;
    return kJumpCarryTiles[jumpLevel][i];
}

} // namespace skarnel::world
