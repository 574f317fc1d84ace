#pragma once
// The world validator: checks a compiled level document against what the game relies on.
#include "Document.hpp"

#include <string>
#include <vector>

namespace skarnel::world {

enum class FaultKind {
    BadNumber,          // an attribute text the game would read differently
    MissingRoom,        // a number 0..N-1 without a level, or one listed twice
    RoomSize,           // a room smaller than the stage or over 128 tiles, or the plan too big for the map
    RoomOverlap,        // two rooms overlap on the plan
    DoorPartner,        // a door with no partner or more than one
    DoorWall,           // a link that does not pair a left-wall door with a right-wall door
    DoorEntry,          // a right-wall door at x 196 or below 66
    DoorSpot,           // a door whose doorway is blocked or has no floor
    DoorAmbush,         // a runner or a dropping spider that meets the archer at a door's walk-in
    Unreachable,        // a room that no chain of doors leads to from room 0
    UnknownName,        // an enemy, item, doodad or stamp name, tile code or backdrop the game lacks
    OutsideRoom,        // a cell or object outside its room
    InsideSolid,        // an enemy, item or door placed inside a solid cell
    PoolLimit,          // more objects of one kind in a room than its pool holds
    ChestCount,         // not exactly 6 heart chests and 13 quiver chests
    ChestPosition,      // two chests of one kind at one position
    FixedRoom,          // a boss outside its room, a fixed reward chest missing
    NewGameSpot,        // the new-game spot of room 0 is no standing spot
    RewardSpot,         // a boss room's reward spot is no standing spot
    EnemyAtDoor,        // an enemy stands or patrols where the archer walks in through a door
    Progression,        // something the player cannot reach in the order the plan says
};

const char* faultName(FaultKind kind);

struct Fault final {
    FaultKind kind;
    int room;             // -1 when the fault is not one room's
    std::string message;
};

struct ValidatorOptions final {
    /// Check the rules of the whole game world: the fixed boss rooms and rewards, the new-game
    /// spot, exactly 6 heart and 13 quiver chests, and the progression. Off for fixtures that
    /// test the general rules on a few rooms.
    bool gameWorld = true;
};

/// Every fault of the document; empty when it is valid. `problems` are the reading problems
/// that readXml reported for the same document.
std::vector<Fault> validate(const Document& doc, const std::vector<ReadProblem>& problems,
                            const ValidatorOptions& options = {});

/// The abilities a player gains, step by step, walking the world from the new-game spot
/// ("high", then "double", ...); several in one step when they come within the same reach.
std::vector<std::string> progressionOrder(const Document& doc);

/// "room 3: door at (30, -50) has no partner" lines, one per fault.
std::string describe(const std::vector<Fault>& faults);

} // namespace skarnel::world
