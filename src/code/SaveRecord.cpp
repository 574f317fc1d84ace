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

/// Fields that hold whole numbers (the rest of the numbers are volumes from 0 to 1).
bool isWholeNumberField(std::string_view name) {
    return name != "musicLevel" && name != "sfxLevel";
}

constexpr int kBombArrowsPerQuiver = 5;

/// The slot lists and their fixed lengths.
std::size_t fixedLength(std::string_view name) {
    if (name == "bossData") return kBossSlots;
    if (name == "heartData") return kHeartSlots;
    if (name == "quiverData") return kQuiverSlots;
    return 0;
}

/// Fields that data deletion leaves alone.
bool survivesDeletion(std::string_view name) {
    return name == "version" || name == "firstPlay" || name == "showVirtualControls" ||
           name == "musicLevel" || name == "sfxLevel";
}

std::string numberText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

SaveType typeOf(const SaveValue& v) {
    if (std::holds_alternative<double>(v)) return SaveType::Number;
    if (std::holds_alternative<bool>(v)) return SaveType::Boolean;
    return SaveType::NumberList;
}

} // namespace

const std::vector<std::pair<std::string_view, SaveValue>>& saveDefaults() {
    static const std::vector<std::pair<std::string_view, SaveValue>> defaults = {
        {"version", 1.0},
        {"firstPlay", true},
        {"beatGame", false},
        {"levelNumber", double(kNewGameRoom)},
        {"levelExplored", List{}},
        {"lastDoorX", double(kNewGameDoorX)},
        {"lastDoorY", double(kNewGameDoorY)},
        {"bombArrows", 0.0},
        {"maxBombArrows", 0.0},
        {"shotLevel", 0.0},
        {"switchOn", false},
        {"playerLife", double(kMinLife)},
        {"heartPieces", 0.0},
        {"jumpLevel", 0.0},
        {"bossData", List(kBossSlots, 0.0)},
        {"heartData", List(6, 0.0)},
        {"quiverData", List(13, 0.0)},
        {"showVirtualControls", true},
        {"musicLevel", 0.5},
        {"sfxLevel", 0.8},
    };
    return defaults;
}

bool writeFirstRunDefaults(SaveStore& save) {
    if (save.has("version")) return false;
    for (const auto& [name, value] : saveDefaults()) save.set(name, value);
    save.flush();
    trace("save: first run, defaults written");
    return true;
}

std::pair<double, double> validRange(const SaveStore& save, std::string_view name) {
    constexpr double kRoomUnits = kMaxRoomTiles * kTileUnits;
    if (name == "version") return {1, std::numeric_limits<int>::max()};
    if (name == "levelNumber") return {0, kMaxRooms - 1};
    if (name == "lastDoorX") return {0, kRoomUnits};
    if (name == "lastDoorY") return {-kRoomUnits, 0};
    if (name == "maxBombArrows") return {0, kBombArrowsPerQuiver * double(kQuiverSlots)};
    if (name == "bombArrows") return {0, save.number("maxBombArrows").value_or(0)};
    if (name == "shotLevel") return {0, 1};
    if (name == "playerLife") return {kMinLife, kMaxLife};
    if (name == "heartPieces")
        return {0, 2}; // 2 only until the heart-chest grant turns it into a heart
    if (name == "jumpLevel") return {0, 2};
    if (name == "musicLevel" || name == "sfxLevel") return {0, 1};
    if (fixedLength(name) != 0 || name == "levelExplored") return {0, 1};
    return {0, 0};
}

void checkLoadedRecord(SaveStore& save) {
    int repaired = 0;
    const auto repair = [&](std::string_view name, const std::string& what) {
        trace("save: field " + std::string(name) + " " + what);
        ++repaired;
    };
    for (const auto& [name, fallback] : saveDefaults()) {
        const SaveValue* v = save.value(name);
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
        const auto [lo, hi] = validRange(save, name);
        const double fixed = std::clamp(isWholeNumberField(name) ? std::trunc(n) : n, lo, hi);
        if (fixed != n) repair(label, "holds " + numberText(n) + "; using " + numberText(fixed));
        return fixed;
    };
    const double room = *save.number("levelNumber");
    const auto [firstRoom, lastRoom] = validRange(save, "levelNumber");
    if (std::trunc(room) < firstRoom || std::trunc(room) > lastRoom) {
        repair("levelNumber", "holds " + numberText(room) + "; starting in room 0");
        save.setNumber("levelNumber", kNewGameRoom);
        save.setNumber("lastDoorX", kNewGameDoorX);
        save.setNumber("lastDoorY", kNewGameDoorY);
    } else {
        save.setNumber("levelNumber", bring("levelNumber", room, "levelNumber"));
    }
    for (const char* name :
         {"version", "lastDoorX", "lastDoorY", "maxBombArrows", "bombArrows", "shotLevel",
          "playerLife", "heartPieces", "jumpLevel", "musicLevel", "sfxLevel"}) {
        save.setNumber(name, bring(name, *save.number(name), name));
    }
    for (const char* name : {"levelExplored", "bossData", "heartData", "quiverData"}) {
        const List list = *save.numberList(name);
        const std::size_t len = fixedLength(name);
        const std::size_t keep = std::min(list.size(), len != 0 ? len : std::size_t{kMaxRooms});
        if (keep < list.size())
            repair(name, "has " + std::to_string(list.size()) + " entries; cut to " +
                             std::to_string(keep));
        List fixed(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(keep));
        for (std::size_t i = 0; i < fixed.size(); ++i) {
            fixed[i] = bring(name, fixed[i], std::string(name) + "[" + std::to_string(i) + "]");
        }
        fixed.resize(std::max(fixed.size(), len), 0.0); // short slot lists are padded
        if (fixed != list) save.setNumberList(name, std::move(fixed));
    }
    if (repaired > 0) {
        notice(
            "skarnel: " + std::to_string(repaired) +
            (repaired == 1 ? " value of the save record was" : " values of the save record were") +
            " out of range or of the wrong type and have been corrected (run with --trace for" +
            " their names)");
    }
}

void keepLevelNumberInRooms(SaveStore& save, const std::vector<std::vector<LevelRow>>& rooms) {
    const double n = save.number("levelNumber").value_or(-1);
    if (n >= 0 && n < static_cast<double>(rooms.size())) {
        const std::vector<LevelRow>& room = rooms[static_cast<std::size_t>(n)];
        const auto tiles = [&room](std::size_t i) {
            const bool known = !room.empty() && i < room[0].size();
            return std::clamp(known ? levelInt(room[0][i]) : 0, 0, kMaxRoomTiles) * kTileUnits;
        };
        const double x = save.number("lastDoorX").value_or(kNewGameDoorX);
        const double y = save.number("lastDoorY").value_or(kNewGameDoorY);
        if (x >= 0 && x <= tiles(2) && y <= 0 && y >= -tiles(3)) return;
        trace("save: the entry point lies outside room " + numberText(n) + "; starting in room 0");
    } else {
        trace("save: levelNumber outside the world; starting in room 0");
    }
    save.setNumber("levelNumber", kNewGameRoom);
    save.setNumber("lastDoorX", kNewGameDoorX);
    save.setNumber("lastDoorY", kNewGameDoorY);
}

void fillLevelExplored(SaveStore& save, std::size_t roomCount) {
    auto list = save.numberList("levelExplored");
    if (list && !list->empty()) return;
    List explored(roomCount, 0.0);
    if (!explored.empty()) explored[0] = 1;
    save.setNumberList("levelExplored", std::move(explored));
    save.flush();
}

void markExplored(SaveStore& save, int room) {
    if (room < 0) return;
    List explored = save.numberList("levelExplored").value_or(List{});
    if (explored.size() < static_cast<std::size_t>(room) + 1) explored.resize(static_cast<std::size_t>(room) + 1, 0.0);
    explored[static_cast<std::size_t>(room)] = 1;
    save.setNumberList("levelExplored", std::move(explored));
}

void deleteProgress(SaveStore& save) {
    for (const auto& [name, value] : saveDefaults()) {
        if (!survivesDeletion(name)) save.set(name, value);
    }
    save.flush();
}

void resetCharacter(SaveStore& save) {
    save.setNumber("levelNumber", kNewGameRoom);
    save.setNumber("lastDoorX", kNewGameDoorX);
    save.setNumber("lastDoorY", kNewGameDoorY);
    save.flush();
}

} // namespace skarnel
