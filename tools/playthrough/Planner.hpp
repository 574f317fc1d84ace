#pragma once
// The playthrough's route planner: the archer's moves through the world on the tile grid,
// by the same conservative rules as the world's Traversal (a 2 x 2 tile box, straight jumps
// of 28, 68 or 68 to 136 units, drifting sideways while falling from rest), but keeping each
// move so that the bot can play it: walk a tile, walk off and drift to a column, jump and
// drift, go through a door. Routes are cheapest-first over every room at once.
#include "Document.hpp"
#include "Traversal.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace skarnel::playthrough {

/// One standing place of the archer: room index, lower-left cell of his 2 x 2 box.
struct Node final {
    int room = -1, col = 0, row = 0;
    bool operator==(const Node&) const = default;
};

struct Move final {
    enum class Kind { Walk, Drop, Jump, Door };
    Kind kind = Kind::Walk;
    int dir = 0;       ///< -1 left, 1 right, 0 straight (jumps)
    int driftCol = 0;  ///< drops and jumps: the column where sideways motion stops
    int rise = 0;      ///< jumps: units of the jump's top above the feet
    int secondAt = -1; ///< double jumps: the rise at which the air jump is tapped (-1: none)
    int door = -1;     ///< doors: the door's index in its room
    int fromCol = 0;   ///< the column the move starts from
    Node to;
};

class Planner final {
public:
    explicit Planner(const world::Document& doc);

    const world::Document& document() const { return doc_; }
    int roomIndex(int number) const;

    /// Cell states the bot learns while it plays: a broken cracked brick becomes air.
    void setAir(int room, int col, int row);
    /// A cracked brick stands there again (the room was entered anew).
    void setBreakable(int room, int col, int row);
    bool breakable(int room, int col, int row) const;
    bool solid(int room, int col, int row) const;
    bool stands(const Node& n, unsigned abilities) const;

    /// Every move from a standing place with these abilities.
    std::vector<Move> moves(const Node& from, unsigned abilities) const;

    /// The standing places from which the archer touches a chest at level (x, y).
    std::vector<Node> touchSpots(int room, int x, int y, unsigned abilities) const;
    /// The standing places from which a target at level (x, y) is in arrow range, level with
    /// the bow (for the dragon stone).
    std::vector<Node> shootSpots(int room, int x, int y, unsigned abilities) const;
    /// Every standing place of a room.
    std::vector<Node> roomSpots(int room, unsigned abilities) const;

    struct Route final {
        std::vector<Move> moves; ///< in order; empty when already there
        int goal = -1;           ///< index into the goal list that was reached
        int cost = 0;
    };
    /// The cheapest route from `from` to any node of `goals[i]`; with `firstOnly`, the first
    /// goal list (in order) that can be reached at all wins over cheaper later ones.
    std::optional<Route> route(const Node& from, const std::vector<std::vector<Node>>& goals,
                               unsigned abilities, bool firstOnly) const;

private:
    enum class C : unsigned char { Air, Solid, Breakable, Switch };
    struct Grid {
        int w = 0, h = 0;
        std::vector<C> cells;
    };
    C at(int room, int col, int row) const;
    bool freeSide(int room, int col, int row, unsigned ab) const;
    bool freeUp(int room, int col, int row) const;
    bool support(int room, int col, int row) const;
    bool fits(int room, int col, int row, unsigned ab, bool up) const;
    bool boxFree(int room, int col, int feet, unsigned ab) const;
    std::optional<Node> fall(int room, int col, int hi, int lo, unsigned ab, bool& blocked) const;
    void drift(int room, int col, int feet0, int dir, unsigned ab, Move base,
               std::vector<Move>& out) const;
    bool doorLocked(int room, int door, unsigned ab) const;
    std::size_t key(const Node& n) const;

    const world::Document& doc_;
    std::vector<Grid> grids_;
    std::vector<std::size_t> offsets_;
    std::vector<std::vector<std::pair<long, long>>> links_;
    world::Traversal traversal_;
};

} // namespace skarnel::playthrough
