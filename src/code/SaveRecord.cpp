/*
 * Gives typed access to the saved game on top of a store of named values, and brings a loaded
 * record into a usable state. The table in saveDefaults drives the first write, the repair of
 * missing or mistyped fields, the progress listing and the deletion of progress.
 * writeFirstRunDefaults has to come before checkLoadedRecord, which would otherwise fill in the
 * version that marks an existing record. Once the level tables are read, keepLevelNumberInRooms
 * and fillLevelExplored fit the record to the actual world. The plain setters only change the
 * store, while the first-run, fill, deletion and reset methods also flush it.
 */
#include "code/SaveRecord.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "code/LevelTables.hpp"
#include "platform/Trace.hpp"

namespace skarnel {
namespace {

using List = std::vector<double>;

/// The stored names of the fields; files on disk rely on them.
namespace field {
constexpr std::string_view version = "version";
constexpr std::string_view firstPlay = "firstPlay";
constexpr std::string_view beatGame = "beatGame";
constexpr std::string_view levelNumber = "levelNumber";
constexpr std::string_view levelExplored = "levelExplored";
constexpr std::string_view lastDoorX = "lastDoorX";
constexpr std::string_view lastDoorY = "lastDoorY";
constexpr std::string_view bombArrows = "bombArrows";
constexpr std::string_view maxBombArrows = "maxBombArrows";
constexpr std::string_view shotLevel = "shotLevel";
constexpr std::string_view switchOn = "switchOn";
constexpr std::string_view playerLife = "playerLife";
constexpr std::string_view heartPieces = "heartPieces";
constexpr std::string_view jumpLevel = "jumpLevel";
constexpr std::string_view bossData = "bossData";
constexpr std::string_view heartData = "heartData";
constexpr std::string_view quiverData = "quiverData";
constexpr std::string_view showVirtualControls = "showVirtualControls";
constexpr std::string_view musicLevel = "musicLevel";
constexpr std::string_view sfxLevel = "sfxLevel";
} // namespace field

constexpr double kDefaultMusicLevel = 0.5;
constexpr double kDefaultSfxLevel = 0.8;

/// Fields that hold whole numbers (the rest of the numbers are volumes from 0 to 1).
bool isWholeNumberField(std::string_view name) {
    return name != field::musicLevel && name != field::sfxLevel;
}

constexpr int kBombArrowsPerQuiver = 5;

/// The slot lists and their fixed lengths.
std::size_t fixedLength(std::string_view name) {
    if (name == field::bossData) return kBossSlots;
    if (name == field::heartData) return kHeartSlots;
    if (name == field::quiverData) return kQuiverSlots;
    // 0 stands for "no fixed length". levelExplored is such a list, since its length follows the
    // number of rooms.
    return 0;
}

/// Fields that data deletion leaves alone.
bool survivesDeletion(std::string_view name) {
    return name == field::version || name == field::firstPlay ||
           name == field::showVirtualControls || name == field::musicLevel ||
           name == field::sfxLevel;
}

/// The settings, which are not progress.
bool isSetting(std::string_view name) {
    // version and firstPlay are not settings, so progress() lists them even though deletion leaves
    // them alone.
    return name == field::showVirtualControls || name == field::musicLevel ||
           name == field::sfxLevel;
}

std::string numberText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

// Whatever is neither a number nor a boolean counts as a number list, so a further alternative in
// SaveValue would need its own branch here.
SaveType typeOf(const SaveValue& v) {
    if (std::holds_alternative<double>(v)) return SaveType::Number;
    if (std::holds_alternative<bool>(v)) return SaveType::Boolean;
    return SaveType::NumberList;
}

/// How far outside its room's left and right edges an entry point may lie: the archer
/// arrives through a wall door from just beyond the wall (x -4 at a left-wall door, the room's
/// width + 4 at a right-wall one) and walks in.
constexpr double kEntryMargin = kTileUnits;

/// The valid range of a number field, or of each entry of a list field, as the record
/// stands (the bomb-arrow stock is bounded by the capacity). {0, 0} for a field without one.
std::pair<double, double> validRange(const SaveStore& save, std::string_view name) {
    // 128 tiles of 20 units make 2560 units, the largest room side. lastDoorX may therefore lie
    // from -20 to 2580 and lastDoorY from -2560 to 0. These are only outer bounds;
    // keepLevelNumberInRooms applies those of the real room.
    constexpr double kRoomUnits = kMaxRoomTiles * kTileUnits;
    if (name == field::version) return {1, std::numeric_limits<int>::max()};
    if (name == field::levelNumber) return {0, kMaxRooms - 1};
    if (name == field::lastDoorX) return {-kEntryMargin, kRoomUnits + kEntryMargin};
    if (name == field::lastDoorY) return {-kRoomUnits, 0};
    // 5 arrows for each of the 13 quiver slots give a highest capacity of 65.
    if (name == field::maxBombArrows) return {0, kBombArrowsPerQuiver * double(kQuiverSlots)};
    // The upper bound is read from the store at the time of the call, so the capacity must already
    // be corrected when the stock is checked.
    if (name == field::bombArrows) return {0, save.number(field::maxBombArrows).value_or(0)};
    if (name == field::shotLevel) return {0, 1};
    if (name == field::playerLife) return {kMinLife, kMaxLife};
    if (name == field::heartPieces)
        return {0, 2}; // 2 only until the heart-chest grant turns it into a heart
    if (name == field::jumpLevel) return {0, 2};
    if (name == field::musicLevel || name == field::sfxLevel) return {0, 1};
    // For list fields the range applies to a single entry, which is a 0 or 1 flag.
    if (fixedLength(name) != 0 || name == field::levelExplored) return {0, 1};
    return {0, 0};
}

// The cast drops any fraction and needs a value that fits an int; the ranges used by
// checkLoadedRecord all lie within int. The fallback serves only when the store returns no number.
int whole(const SaveStore& save, std::string_view name, int fallback) {
    return static_cast<int>(save.number(name).value_or(fallback));
}

/// True while slot `index` of the list stands at 0.
bool slotClosed(const SaveStore& save, std::string_view list, int index) {
    const auto slots = save.numberList(list);
    // A missing list or an index outside it is reported as not closed, which the chest queries
    // turn into "opened".
    if (!slots || index < 0 || static_cast<std::size_t>(index) >= slots->size()) return false;
    return (*slots)[static_cast<std::size_t>(index)] == 0;
}

// Works on a copy of the list, so the change reaches the store only through setNumberList at the
// end. An index outside the list is ignored and never grows it.
void setSlot(SaveStore& save, std::string_view list, int index, bool opened) {
    auto slots = save.numberList(list);
    if (!slots || index < 0 || static_cast<std::size_t>(index) >= slots->size()) return;
    (*slots)[static_cast<std::size_t>(index)] = opened ? 1 : 0;
    save.setNumberList(list, std::move(*slots));
}

// Every value other than FireArrows selects jumpLevel, so a third upgrade would need a branch of
// its own.
std::string_view upgradeField(Upgrade which) {
    return which == Upgrade::FireArrows ? field::shotLevel : field::jumpLevel;
}

} // namespace

// A field missing from this table is not written on the first run, not repaired, not listed as
// progress and not reset by deletion. The type of each default also counts: checkLoadedRecord
// compares stored values with it, so numbers must be doubles here and not ints. The list is built
// on the first call and lives until the program ends, which keeps the returned reference valid.
const std::vector<std::pair<std::string_view, SaveValue>>& saveDefaults() {
    static const std::vector<std::pair<std::string_view, SaveValue>> defaults = {
        {field::version, 1.0},
        {field::firstPlay, true},
        {field::beatGame, false},
        {field::levelNumber, double(kNewGameRoom)},
        {field::levelExplored, List{}},
        {field::lastDoorX, double(kNewGameDoorX)},
        {field::lastDoorY, double(kNewGameDoorY)},
        {field::bombArrows, 0.0},
        {field::maxBombArrows, 0.0},
        {field::shotLevel, 0.0},
        {field::switchOn, false},
        {field::playerLife, double(kMinLife)},
        {field::heartPieces, 0.0},
        {field::jumpLevel, 0.0},
        {field::bossData, List(kBossSlots, 0.0)},
        {field::heartData, List(kHeartSlots, 0.0)},
        {field::quiverData, List(kQuiverSlots, 0.0)},
        {field::showVirtualControls, true},
        {field::musicLevel, kDefaultMusicLevel},
        {field::sfxLevel, kDefaultSfxLevel},
    };
    return defaults;
}

SaveRecord::SaveRecord(std::string name, std::filesystem::path folder)
    : store_(std::move(name), std::move(folder)) {}

SaveRecord::SaveRecord(std::string name, std::filesystem::path folder, bool failReadForTesting)
    : store_(std::move(name), std::move(folder), failReadForTesting) {}

// The fallback 0 differs from the table's default of 1, so a record without a version can be told
// apart.
int SaveRecord::version() const { return whole(store_, field::version, 0); }

// From here on the getters' fallbacks match saveDefaults, so an absent field reads as it would in
// a new game.
bool SaveRecord::firstPlay() const { return store_.boolean(field::firstPlay).value_or(true); }
// Setters store what they are given without a range check; only checkLoadedRecord applies
// validRange, so callers must pass values within it.
void SaveRecord::setFirstPlay(bool on) { store_.setBoolean(field::firstPlay, on); }
bool SaveRecord::beatGame() const { return store_.boolean(field::beatGame).value_or(false); }
void SaveRecord::setBeatGame(bool on) { store_.setBoolean(field::beatGame, on); }

// The room and the two entry coordinates describe one place. Every reset in this class writes all
// three, since coordinates from one room may lie outside another.
int SaveRecord::levelNumber() const { return whole(store_, field::levelNumber, kNewGameRoom); }
void SaveRecord::setLevelNumber(int room) { store_.setNumber(field::levelNumber, room); }
int SaveRecord::lastDoorX() const { return whole(store_, field::lastDoorX, kNewGameDoorX); }
void SaveRecord::setLastDoorX(int x) { store_.setNumber(field::lastDoorX, x); }
int SaveRecord::lastDoorY() const { return whole(store_, field::lastDoorY, kNewGameDoorY); }
void SaveRecord::setLastDoorY(int y) { store_.setNumber(field::lastDoorY, y); }

// Returns a converted copy; changing it has no effect until it is passed to setLevelExplored.
std::vector<int> SaveRecord::levelExplored() const {
    const List list = store_.numberList(field::levelExplored).value_or(List{});
    std::vector<int> rooms;
    rooms.reserve(list.size());
    for (const double v : list)
        rooms.push_back(static_cast<int>(v));
    return rooms;
}

void SaveRecord::setLevelExplored(const std::vector<int>& rooms) {
    store_.setNumberList(field::levelExplored, List(rooms.begin(), rooms.end()));
}

// Rooms beyond the end of the list count as unexplored, so a short or empty list is valid.
bool SaveRecord::roomExplored(std::size_t room) const {
    const List list = store_.numberList(field::levelExplored).value_or(List{});
    return room < list.size() && list[room] == 1;
}

int SaveRecord::bombArrows() const { return whole(store_, field::bombArrows, 0); }
void SaveRecord::setBombArrows(int n) { store_.setNumber(field::bombArrows, n); }
int SaveRecord::maxBombArrows() const { return whole(store_, field::maxBombArrows, 0); }
void SaveRecord::setMaxBombArrows(int n) { store_.setNumber(field::maxBombArrows, n); }
int SaveRecord::shotLevel() const { return whole(store_, field::shotLevel, 0); }
void SaveRecord::setShotLevel(int level) { store_.setNumber(field::shotLevel, level); }
int SaveRecord::jumpLevel() const { return whole(store_, field::jumpLevel, 0); }
void SaveRecord::setJumpLevel(int level) { store_.setNumber(field::jumpLevel, level); }
// Reads and writes the same stored fields as shotLevel and jumpLevel, chosen by the upgrade.
int SaveRecord::upgradeLevel(Upgrade which) const { return whole(store_, upgradeField(which), 0); }
void SaveRecord::setUpgradeLevel(Upgrade which, int level) {
    store_.setNumber(upgradeField(which), level);
}

bool SaveRecord::switchOn() const { return store_.boolean(field::switchOn).value_or(false); }
void SaveRecord::setSwitchOn(bool on) { store_.setBoolean(field::switchOn, on); }

int SaveRecord::playerLife() const { return whole(store_, field::playerLife, kMinLife); }
void SaveRecord::setPlayerLife(int hearts) { store_.setNumber(field::playerLife, hearts); }
int SaveRecord::heartPieces() const { return whole(store_, field::heartPieces, 0); }
void SaveRecord::setHeartPieces(int pieces) { store_.setNumber(field::heartPieces, pieces); }

// The enum value is the index in the list. A slot past the end reads as not beaten.
bool SaveRecord::bossBeaten(Boss which) const {
    const List bosses = store_.numberList(field::bossData).value_or(List{});
    const auto slot = static_cast<std::size_t>(which);
    return slot < bosses.size() && bosses[slot] != 0;
}

void SaveRecord::setBossBeaten(Boss which, bool beaten) {
    List bosses = store_.numberList(field::bossData).value_or(List{});
    const auto slot = static_cast<std::size_t>(which);
    // Unlike the chest setters, this one grows a short or missing list. Setting slot 2 of an empty
    // list stores 0, 0, 1.
    if (bosses.size() <= slot) bosses.resize(slot + 1, 0.0);
    bosses[slot] = beaten ? 1 : 0;
    store_.setNumberList(field::bossData, std::move(bosses));
}

// An unknown slot, such as a negative one, counts as opened because slotClosed is false for it.
// The quiver query behaves the same way.
bool SaveRecord::heartChestOpened(int slot) const {
    return !slotClosed(store_, field::heartData, slot);
}
bool SaveRecord::quiverChestOpened(int slot) const {
    return !slotClosed(store_, field::quiverData, slot);
}
void SaveRecord::setHeartChestOpened(int slot, bool opened) {
    setSlot(store_, field::heartData, slot, opened);
}
void SaveRecord::setQuiverChestOpened(int slot, bool opened) {
    setSlot(store_, field::quiverData, slot, opened);
}

bool SaveRecord::showVirtualControls() const {
    return store_.boolean(field::showVirtualControls).value_or(true);
}
void SaveRecord::setShowVirtualControls(bool on) {
    store_.setBoolean(field::showVirtualControls, on);
}
double SaveRecord::musicLevel() const {
    return store_.number(field::musicLevel).value_or(kDefaultMusicLevel);
}
void SaveRecord::setMusicLevel(double level) { store_.setNumber(field::musicLevel, level); }
double SaveRecord::sfxLevel() const {
    return store_.number(field::sfxLevel).value_or(kDefaultSfxLevel);
}
void SaveRecord::setSfxLevel(double level) { store_.setNumber(field::sfxLevel, level); }

// Entries come in the order of the defaults table, with the default standing in for an absent
// field. The values are copies, while the names view constants that outlive the result.
std::vector<std::pair<std::string_view, SaveValue>> SaveRecord::progress() const {
    std::vector<std::pair<std::string_view, SaveValue>> out;
    for (const auto& [name, fallback] : saveDefaults()) {
        if (isSetting(name)) continue;
        const SaveValue* value = store_.value(name);
        out.emplace_back(name, value != nullptr ? *value : fallback);
    }
    return out;
}

bool SaveRecord::writeFirstRunDefaults() {
    // The presence of a version is the sole sign of an existing record; in that case nothing is
    // touched and the result is false.
    if (store_.has(field::version)) return false;
    for (const auto& [name, value] : saveDefaults())
        store_.set(name, value);
    store_.flush();
    trace("save: first run, defaults written");
    return true;
}

// Works in stages that build on each other: first every field gets a value of the right type, then
// the room number is checked together with its entry point, then the other numbers, then the
// lists. Corrections go into the store without a flush here.
void SaveRecord::checkLoadedRecord() {
    SaveStore& save = store_;
    int repaired = 0;
    // Only traces and counts; the caller has to write the corrected value itself.
    const auto repair = [&](std::string_view name, const std::string& what) {
        trace("save: field " + std::string(name) + " " + what);
        ++repaired;
    };
    for (const auto& [name, fallback] : saveDefaults()) {
        const SaveValue* v = save.value(name);
        // An absent field is filled in silently and does not count as a repair, so a record that
        // merely lacks newer fields causes no notice.
        if (!v) {
            save.set(name, fallback);
        } else if (typeOf(*v) != typeOf(fallback)) {
            repair(name, "has the wrong type; using its default");
            save.set(name, fallback);
        }
    }
    // Ranges after every type is right, in the order of the defaults; the capacity comes
    // before the stock it bounds.
    const auto bring = [&](std::string_view name, double n, std::string_view label) {
        // The label names the field in the trace and can carry a list index, while the name
        // selects the range. With a capacity of 10, a stock of 12.7 is first truncated to 12 and
        // then clamped to 10. A volume of 0.35 keeps its fraction, and one of 1.5 becomes 1.
        const auto [lo, hi] = validRange(save, name);
        const double fixed = std::clamp(isWholeNumberField(name) ? std::trunc(n) : n, lo, hi);
        if (fixed != n) repair(label, "holds " + numberText(n) + "; using " + numberText(fixed));
        return fixed;
    };
    // Reading the optional directly is valid because the loop above has given every field a value
    // of its default's type.
    const double room = *save.number(field::levelNumber);
    const auto [firstRoom, lastRoom] = validRange(save, field::levelNumber);
    // A room out of range is not clamped like other numbers: turning 5000 into 1023 would pair
    // some other room with an unrelated entry point. Truncating first lets 1023.6 pass as room
    // 1023.
    if (std::trunc(room) < firstRoom || std::trunc(room) > lastRoom) {
        repair(field::levelNumber, "holds " + numberText(room) + "; starting in room 0");
        save.setNumber(field::levelNumber, kNewGameRoom);
        save.setNumber(field::lastDoorX, kNewGameDoorX);
        save.setNumber(field::lastDoorY, kNewGameDoorY);
    } else {
        // The room is within range here, so this can only drop a fraction.
        save.setNumber(field::levelNumber, bring(field::levelNumber, room, field::levelNumber));
    }
    // The order of this list matters for one pair: a stored capacity of 500 becomes 65 first, and
    // a stock of 80 is then cut to 65 as well.
    for (const std::string_view name :
         {field::version, field::lastDoorX, field::lastDoorY, field::maxBombArrows,
          field::bombArrows, field::shotLevel, field::playerLife, field::heartPieces,
          field::jumpLevel, field::musicLevel, field::sfxLevel}) {
        save.setNumber(name, bring(name, *save.number(name), name));
    }
    for (const std::string_view name :
         {field::levelExplored, field::bossData, field::heartData, field::quiverData}) {
        const List list = *save.numberList(name);
        const std::size_t len = fixedLength(name);
        // Slot lists are cut to their fixed length, levelExplored to the 1024 rooms a world can
        // have.
        const std::size_t keep = std::min(list.size(), len != 0 ? len : std::size_t{kMaxRooms});
        if (keep < list.size())
            repair(name, "has " + std::to_string(list.size()) + " entries; cut to " +
                             std::to_string(keep));
        List fixed(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(keep));
        for (std::size_t i = 0; i < fixed.size(); ++i) {
            // Each entry is corrected and counted separately, so a 3 in the fifth heart slot is
            // traced as "heartData[4]" and becomes 1.
            fixed[i] = bring(name, fixed[i], std::string(name) + "[" + std::to_string(i) + "]");
        }
        // levelExplored has a fixed length of 0 and is not padded here; fillLevelExplored sizes it
        // when it is empty. Padding does not count as a repair.
        fixed.resize(std::max(fixed.size(), len), 0.0); // short slot lists are padded
        if (fixed != list) save.setNumberList(name, std::move(fixed));
    }
    // However many fields were corrected, a single notice gives the total.
    if (repaired > 0) {
        notice(
            "skarnel: " + std::to_string(repaired) +
            (repaired == 1 ? " value of the save record was" : " values of the save record were") +
            " out of range or of the wrong type and have been corrected (run with --trace for" +
            " their names)");
    }
}

// checkLoadedRecord knows only the largest possible world, so this second check needs the tables
// that were read. It should follow that check, whose truncation makes the room number a whole
// index.
void SaveRecord::keepLevelNumberInRooms(const std::vector<std::vector<LevelRow>>& rooms) {
    // An absent number becomes -1, which fails the next test and leads to the reset.
    const double n = store_.number(field::levelNumber).value_or(-1);
    if (n >= 0 && n < static_cast<double>(rooms.size())) {
        const std::vector<LevelRow>& room = rooms[static_cast<std::size_t>(n)];
        // Fields 2 and 3 of a room's header row are its width and height in tiles. A width of "48"
        // gives 960 units; a missing or unreadable field gives 0.
        const auto tiles = [&room](std::size_t i) {
            const bool known = !room.empty() && i < room[0].size();
            return std::clamp(known ? levelInt(room[0][i]) : 0, 0, kMaxRoomTiles) * kTileUnits;
        };
        const double x = store_.number(field::lastDoorX).value_or(kNewGameDoorX);
        const double y = store_.number(field::lastDoorY).value_or(kNewGameDoorY);
        // For a room of 48 by 27 tiles the entry point may have x from -20 to 980 and y from -540
        // to 0. The margin applies only sideways, where the wall doors are.
        if (x >= -kEntryMargin && x <= tiles(2) + kEntryMargin && y <= 0 && y >= -tiles(3)) return;
        trace("save: the entry point lies outside room " + numberText(n) + "; starting in room 0");
    } else {
        trace("save: levelNumber outside the world; starting in room 0");
    }
    setLevelNumber(kNewGameRoom);
    setLastDoorX(kNewGameDoorX);
    setLastDoorY(kNewGameDoorY);
}

// Acts only when the list is absent or empty, so explored rooms of a running game are kept. A list
// shorter than roomCount also stays as it is, because roomExplored and markExplored cope with
// that.
void SaveRecord::fillLevelExplored(std::size_t roomCount) {
    auto list = store_.numberList(field::levelExplored);
    if (list && !list->empty()) return;
    List explored(roomCount, 0.0);
    // The guard covers a world without rooms, where there is no first entry to mark.
    if (!explored.empty()) explored[0] = 1;
    store_.setNumberList(field::levelExplored, std::move(explored));
    store_.flush();
}

// Grows the list as needed: marking room 5 in a list of 3 makes 6 entries, with rooms 3 and 4
// still at 0. A negative room is ignored, as it would become a huge index in the cast. Nothing is
// flushed here.
void SaveRecord::markExplored(int room) {
    if (room < 0) return;
    List explored = store_.numberList(field::levelExplored).value_or(List{});
    if (explored.size() < static_cast<std::size_t>(room) + 1)
        explored.resize(static_cast<std::size_t>(room) + 1, 0.0);
    explored[static_cast<std::size_t>(room)] = 1;
    store_.setNumberList(field::levelExplored, std::move(explored));
}

// Fields are overwritten with their defaults, not removed, so the record keeps its version and is
// not taken for a first run. levelExplored becomes empty, and every room reads as unexplored until
// fillLevelExplored or markExplored runs again.
void SaveRecord::deleteProgress() {
    for (const auto& [name, value] : saveDefaults()) {
        if (!survivesDeletion(name)) store_.set(name, value);
    }
    store_.flush();
}

// Moves only the starting place back to that of a new game; life, upgrades, opened chests and
// explored rooms stay as they are.
void SaveRecord::resetCharacter() {
    setLevelNumber(kNewGameRoom);
    setLastDoorX(kNewGameDoorX);
    setLastDoorY(kNewGameDoorY);
    store_.flush();
}

} // namespace skarnel
