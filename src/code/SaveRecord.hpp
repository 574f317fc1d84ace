#pragma once
// The save record "skarnelSave": its fields, their first-run defaults, the checks made when
// a record is loaded and the two resets of the data screen. Everything else reads and writes
// the fields directly on the store and flushes it itself.
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "code/LevelTables.hpp"
#include "platform/SaveStore.hpp"

namespace skarnel {

inline constexpr const char* kSaveName = "skarnelSave";

inline constexpr int kNewGameRoom = 0;     ///< the room a new game starts in
inline constexpr int kNewGameDoorX = 230;  ///< the new-game spot, units from the room's left edge
inline constexpr int kNewGameDoorY = -138; ///< units from the room's bottom, negative upward
inline constexpr int kMinLife = 3;         ///< hearts
inline constexpr int kMaxLife = 6;
inline constexpr std::size_t kBossSlots = 5;

/// Every field of the record with its first-run default, in the order of the first write.
const std::vector<std::pair<std::string_view, SaveValue>>& saveDefaults();

/// On a record without `version`, writes every default and flushes once. Returns true if it
/// did (a first run).
bool writeFirstRunDefaults(SaveStore& save);

/// Gives every missing or ill-typed field its default, in memory only; pads or cuts the
/// slot lists to their lengths, and brings every number into its valid range (see
/// validRange), so whatever reads a field later can convert it to int safely. Whole-number
/// fields hold whole numbers afterwards. A record that needed any of this (beyond missing
/// fields and short slot lists) is reported in one line on standard error.
void checkLoadedRecord(SaveStore& save);

/// The valid range of a number field, or of each entry of a list field, as the record
/// stands (the bomb-arrow stock is bounded by the capacity). {0, 0} for a field without one.
std::pair<double, double> validRange(const SaveStore& save, std::string_view field);

/// Once the rooms are known: a `levelNumber` outside them, or an entry point outside its
/// room, starts room 0 at the new-game spot.
void keepLevelNumberInRooms(SaveStore& save, const std::vector<std::vector<LevelRow>>& rooms);

/// When `levelExplored` is empty: one 0 per room with the first room marked, flushed.
void fillLevelExplored(SaveStore& save, std::size_t roomCount);

/// Marks room n visited, growing the list when it is shorter (not flushed).
void markExplored(SaveStore& save, int room);

/// Data deletion: every progress field back to its default, then one flush.
void deleteProgress(SaveStore& save);

/// Character reset: back to the new-game spot of room 0, upgrades kept, then one flush.
void resetCharacter(SaveStore& save);

} // namespace skarnel
