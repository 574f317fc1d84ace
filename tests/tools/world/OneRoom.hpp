#pragma once
// The small test world of the walk and the planner tests: one room with a floor under the
// new-game spot, and what stands on it.
#include "Document.hpp"
#include "RoomCompiler.hpp"

#include <string>
#include <vector>

namespace skarnel::world {

// One 24 x 24 room of these rows, top first, compiled as the world's room 0.
inline Document roomOf(const std::vector<std::string>& rows) {
    std::string text = "room 0\nlegend\n  h item HeartContainer\nmap\n";
    for (const std::string& r : rows)
        text += r + "\n";
    PlanEntry e;
    e.number = 0;
    e.width = 24;
    e.height = 24;
    e.background = 1;
    Document doc;
    doc.numLevels = 1;
    doc.levels.push_back(compileRoom(text, "test.room", e));
    return doc;
}

// One room, 24 x 24 tiles, with a floor six tiles high under the new-game spot (230, -138).
// `extra` draws on top of it: rows given top first, placed from the floor upward.
inline Document oneRoom(const std::vector<std::string>& aboveFloorTopFirst) {
    std::vector<std::string> rows(24, std::string(24, '.'));
    for (int r = 0; r < 6; ++r)
        rows[static_cast<std::size_t>(23 - r)] = std::string(24, '#');
    const int n = static_cast<int>(aboveFloorTopFirst.size());
    for (int k = 0; k < n; ++k) {
        rows[static_cast<std::size_t>(23 - 6 - (n - 1 - k))] =
            aboveFloorTopFirst[static_cast<std::size_t>(k)];
    }
    return roomOf(rows);
}

// A ledge `height` tiles above the floor at columns 16 to 23, a chest on it.
inline std::vector<std::string> ledge(int height) {
    std::vector<std::string> rows;
    rows.push_back("...................h....");
    for (int i = 0; i < height; ++i)
        rows.push_back("................########");
    return rows;
}

} // namespace skarnel::world
