#pragma once
// The room compiler: the world plan and one text map per room become the level document.
// The formats are described in content/world/README.md.
#include "Document.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace skarnel::world {

/// A compile error that names the source file, line and column (both counted from 1).
class CompileError final : public std::runtime_error {
public:
    CompileError(std::string file, int line, int column, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    int column() const { return column_; }

private:
    std::string file_;
    int line_;
    int column_;
};

/// One room of the world plan.
struct PlanEntry final {
    int number = 0;
    int x = 0, y = 0;           // units: left edge, bottom edge (y grows downward)
    int width = 0, height = 0;  // tiles
    int background = 0;
    std::string area;
    std::string arrive;
    int line = 0;               // where the plan lists it
};

/// Reads the world plan text. `fileName` is only used in errors.
std::vector<PlanEntry> parsePlan(const std::string& text, const std::string& fileName);

/// Compiles one room's text map into its level (header from `entry`). Doors are placed on
/// their walls; they are paired across rooms by `linkDoors`.
Level compileRoom(const std::string& text, const std::string& fileName, const PlanEntry& entry);

/// Where each door of a compiled world came from, for errors of the door pairing.
struct DoorSource final {
    int room = 0;
    std::size_t index = 0;  // index into that level's doors
    std::string file;
    int line = 0, column = 0;
};

/// Checks that every door has exactly one partner: the door of the neighbouring room in the
/// facing wall, 60 units away at the same world height. Throws CompileError at the first
/// door that has none or more than one.
void linkDoors(const Document& doc, const std::vector<DoorSource>& sources);

/// Compiles a whole world: `planFile` plus the room files "NN.room" in `roomDir`.
Document compileWorld(const std::filesystem::path& planFile, const std::filesystem::path& roomDir);

/// Compiles a world from texts in memory: the plan and one room text per plan entry (in plan
/// order). Used by compileWorld and by tests.
struct RoomSource final {
    std::string fileName;
    std::string text;
};
Document compileWorldTexts(const std::string& planText, const std::string& planName,
                           const std::vector<RoomSource>& rooms);

} // namespace skarnel::world
