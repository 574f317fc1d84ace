#include "code/SaveRecord.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Trace.hpp"

namespace skarnel {
namespace {

using List = std::vector<double>;

/// Fields that hold whole numbers (the rest of the numbers are volumes from 0 to 1).
bool isWholeNumberField(std::string_view name) {
    return name != "musicLevel" && name != "sfxLevel";
}

/// The slot lists and their fixed lengths.
std::size_t fixedLength(std::string_view name) {
    if (name == "bossData") return kBossSlots;
    if (name == "heartData") return 6;
    if (name == "quiverData") return 13;
    return 0;
}

/// Fields that data deletion leaves alone.
bool survivesDeletion(std::string_view name) {
    return name == "version" || name == "firstPlay" || name == "showVirtualControls" ||
           name == "musicLevel" || name == "sfxLevel";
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

void checkLoadedRecord(SaveStore& save) {
    for (const auto& [name, fallback] : saveDefaults()) {
        const SaveValue* v = save.value(name);
        if (!v || typeOf(*v) != typeOf(fallback)) {
            if (v) trace("save: field " + std::string(name) + " has the wrong type; using its default");
            save.set(name, fallback);
            continue;
        }
        if (const double* n = std::get_if<double>(v)) {
            if (isWholeNumberField(name) && *n != std::trunc(*n)) save.setNumber(name, std::trunc(*n));
            if (name == "musicLevel" || name == "sfxLevel") save.setNumber(name, std::clamp(*n, 0.0, 1.0));
        } else if (const List* l = std::get_if<List>(v)) {
            List fixed = *l;
            for (double& e : fixed) e = std::trunc(e);
            if (const std::size_t len = fixedLength(name)) fixed.resize(len, 0.0);
            if (fixed != *l) save.setNumberList(name, std::move(fixed));
        }
    }
    const double life = *save.number("playerLife");
    if (life < kMinLife || life > kMaxLife) save.setNumber("playerLife", std::clamp<double>(life, kMinLife, kMaxLife));
}

void keepLevelNumberInRooms(SaveStore& save, std::size_t roomCount) {
    const double n = save.number("levelNumber").value_or(-1);
    if (n >= 0 && n < static_cast<double>(roomCount)) return;
    trace("save: levelNumber outside the world; starting in room 0");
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
