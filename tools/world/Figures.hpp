#pragma once
// The world's figures: how big and how varied the world is, measured on the level document,
// and the numbers a finished world is to reach.
#include "Document.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace skarnel::world {

struct WorldFigures final {
    int rooms = 0;
    double screens = 0;                              // room area over the stage's (480 x 270 units)
    std::map<int, int> roomsByDoors;                 // doors in a room -> rooms with that many
    int roomsWithThreeDoors = 0;                     // rooms with three doors or more
    int loops = 0;                                   // independent loops of the rooms' door graph
    int enemies = 0;                                 // every enemy row, bosses included
    std::map<std::string, std::set<int>> enemyKinds; // kind (its pool) -> rooms it stands in
    std::map<std::string, int> enemiesOfKind;        // kind (its pool) -> enemies of it
    int fewestRoomsOfAKind = 0;                      // the least rooms any non-boss kind stands in
    std::set<std::string> doodadKindsUsed;
    std::vector<std::string> doodadKindsUnused;
    int heartChests = 0, quiverChests = 0;
    std::vector<std::string> upgradeOrder; // rewards step by step (see progressionOrder)
};

/// Measures `doc`. `withOrder` also walks the world for the upgrade order (needs a sound world).
WorldFigures measure(const Document& doc, bool withOrder = true);

/// One number a finished world reaches: `name` as the build's --require names it.
struct FigureTarget final {
    std::string name;
    std::string what;
    double has = 0;
    double wants = 0;
    bool met() const { return has >= wants; }
};

/// The figures against the finished world's numbers: at least 140 screens, ten rooms with
/// three doors or more, three loops, every enemy kind in two rooms, 220 enemies and every
/// doodad kind placed.
std::vector<FigureTarget> targets(const WorldFigures& f);

/// The figures as lines for a reader, each target marked met or short.
std::string describeFigures(const WorldFigures& f);

} // namespace skarnel::world
