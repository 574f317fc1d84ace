#pragma once
// The save record "skarnelSave": every field behind a typed accessor, their first-run
// defaults, the checks made when a record is loaded and the two resets of the data screen.
// The field names live in SaveRecord.cpp only. Writes stay in memory until flush(); each
// writer flushes where it means to.
#include <cstddef>
#include <filesystem>
#include <string>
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

/// The bosses in the order of their slots in the record.
enum class Boss { SpiderBoss, Scorpion, BlackKnight, Dragon, BlueWizard };

/// The upgrades that chests raise step by step.
enum class Upgrade {
    FireArrows, ///< 0 plain arrows, 1 fire arrows
    Boots,      ///< 0 normal jump, 1 high jump, 2 high and double jump
};

/// Every field of the record with its first-run default, in the order of the first write.
const std::vector<std::pair<std::string_view, SaveValue>>& saveDefaults();

/// The record and the store that keeps it. Whole-number fields read as int: they are checked
/// on load (checkLoadedRecord), so every conversion is safe. A field that is missing reads as
/// its first-run default.
class SaveRecord final {
public:
    /// Opens the store "<folder>/<name>.json" (see SaveStore); nothing is checked yet.
    SaveRecord(std::string name, std::filesystem::path folder);
    SaveRecord(std::string name, std::filesystem::path folder, bool failReadForTesting);
    SaveRecord(const SaveRecord&) = delete;
    SaveRecord& operator=(const SaveRecord&) = delete;

    /// The store underneath, for its file handling (flush faults, the field list).
    SaveStore& store() { return store_; }
    const SaveStore& store() const { return store_; }
    /// Writes the whole record (see SaveStore::flush).
    bool flush() { return store_.flush(); }
    std::filesystem::path filePath() const { return store_.filePath(); }

    /// The record's version; a record without one is a first run.
    int version() const;

    // ---- Progress -------------------------------------------------------------------------
    bool firstPlay() const;
    void setFirstPlay(bool on);
    bool beatGame() const;
    void setBeatGame(bool on);

    int levelNumber() const;
    void setLevelNumber(int room);
    int lastDoorX() const;
    void setLastDoorX(int x);
    int lastDoorY() const;
    void setLastDoorY(int y);

    /// One entry per room, 1 for visited.
    std::vector<int> levelExplored() const;
    void setLevelExplored(const std::vector<int>& rooms);
    /// True when room n's entry is 1.
    bool roomExplored(std::size_t room) const;
    /// Marks room n visited, growing the list when it is shorter (not flushed).
    void markExplored(int room);
    /// When `levelExplored` is empty: one 0 per room with the first room marked, flushed.
    void fillLevelExplored(std::size_t roomCount);

    int bombArrows() const;
    void setBombArrows(int n);
    int maxBombArrows() const;
    void setMaxBombArrows(int n);
    int shotLevel() const;
    void setShotLevel(int level);
    int jumpLevel() const;
    void setJumpLevel(int level);
    int upgradeLevel(Upgrade which) const;
    void setUpgradeLevel(Upgrade which, int level);

    bool switchOn() const;
    void setSwitchOn(bool on);

    int playerLife() const;
    void setPlayerLife(int hearts);
    int heartPieces() const;
    void setHeartPieces(int pieces);

    /// A slot that is not 0 is beaten; one past the list is not.
    bool bossBeaten(Boss which) const;
    /// Sets the boss's slot (not flushed), growing a short list.
    void setBossBeaten(Boss which, bool beaten = true);

    /// A chest slot stands open unless it holds 0; a missing list and a slot past its end
    /// count as opened, so no chest appears for them.
    bool heartChestOpened(int slot) const;
    bool quiverChestOpened(int slot) const;
    /// Writes the slot, 1 for opened (not flushed); a slot past the end changes nothing.
    void setHeartChestOpened(int slot, bool opened = true);
    void setQuiverChestOpened(int slot, bool opened = true);

    // ---- Settings -------------------------------------------------------------------------
    bool showVirtualControls() const;
    void setShowVirtualControls(bool on);
    double musicLevel() const;
    void setMusicLevel(double level);
    double sfxLevel() const;
    void setSfxLevel(double level);

    /// Every field but the settings, with its value (missing fields give their default), in
    /// the order of the defaults.
    std::vector<std::pair<std::string_view, SaveValue>> progress() const;

    // ---- Checks and resets ----------------------------------------------------------------
    /// On a record without `version`, writes every default and flushes once. Returns true if
    /// it did (a first run).
    bool writeFirstRunDefaults();

    /// Gives every missing or ill-typed field its default, in memory only; pads or cuts the
    /// slot lists to their lengths, and brings every number into its valid range, so every
    /// accessor converts safely. Whole-number fields hold whole numbers afterwards. A record
    /// that needed any of this (beyond missing fields and short slot lists) is reported in
    /// one line on standard error.
    void checkLoadedRecord();

    /// Once the rooms are known: a `levelNumber` outside them, or an entry point outside its
    /// room, starts room 0 at the new-game spot.
    void keepLevelNumberInRooms(const std::vector<std::vector<LevelRow>>& rooms);

    /// Data deletion: every progress field back to its default, then one flush.
    void deleteProgress();

    /// Character reset: back to the new-game spot of room 0, upgrades kept, then one flush.
    void resetCharacter();

private:
    SaveStore store_;
};

} // namespace skarnel
