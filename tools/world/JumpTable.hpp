#pragma once
// The archer's jumps as the world validator counts them. The game's own tests drive the
// real archer at ledges of several heights with each jump level and fail where he and this
// table part; every build runs that measurement (the target skarnel_jump_table) and fails
// with it, so the validator's reachability rests on what the archer really does.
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

} // namespace skarnel::world
