#pragma once
// A conservative walk of the archer through the world on the tile grid, used by the
// validator to check that the world can be played through in the planned order.
//
// The archer is taken as a box of 2 x 2 tiles (40 x 40 units; the real one is 24 x 32 plus
// feet). He stands where that box is free and a solid cell lies under one of its columns.
// He walks (stepping down one tile under a low edge), walks off ledges, and jumps straight
// up as high as his jump allows (JumpTable.hpp: 28 units with the plain jump, 68 with the
// high jump, any height from 68 to 136 with the double jump, as the air jump may come at
// any moment; each a little short of the real jump) before he drifts sideways while falling from rest (120
// units/s sideways under a gravity of 500: 7, 28, 63, 112 ... units down after 1, 2, 3, 4
// tiles). A jump lands no farther across than the jump table's measured carry at the
// landing's rise.
// Everything he can do beyond that is not counted, so what this walk reaches a player can
// reach.
//
// Cells: blocks are solid; breakable blocks are solid until bomb arrows are held, then
// passable sideways (a bomb arrow flies sideways) but still solid from below and still a
// floor; switch blocks block and carry nothing (either state is possible); enemy blocks are air.
#include "Document.hpp"

#include <string>
#include <vector>

namespace skarnel::world {

/// What the archer holds. Each boss reward is one bit; `Bombs` comes with any quiver chest.
enum Ability : unsigned {
    High = 1u,      // the spider boss's jumping boots
    Double = 2u,    // the black knight's double-jump boots
    Fire = 4u,      // the dragon's fire arrows
    Quiver = 8u,    // the scorpion's quiver chest
    Bombs = 16u,    // any quiver chest: bomb arrows
};

/// "none" or tokens joined by '+': high, double, fire, quiver, bombs. Unknown tokens: false.
bool parseAbilities(const std::string& text, unsigned& out);
std::string abilityText(unsigned abilities);

/// A standing place: the lower-left cell of the archer's 2 x 2 box.
struct Spot final {
    int col = 0, row = 0;
};

class Traversal final {
public:
    /// Builds the grids and door links of `doc`; the document must outlive this object.
    explicit Traversal(const Document& doc);

    /// Whether the archer stands at `spot` of room `room` (index into the document's levels).
    bool stands(std::size_t room, Spot spot, unsigned abilities) const;
    /// Whether the archer's real box (24 units wide, feet at `feetY`, centre x `x`) stands on a floor.
    bool playerStandsAt(std::size_t room, int x, int feetY) const;

    /// Rooms by number (nullptr when absent).
    std::size_t roomIndex(int number) const;

    struct Reach {
        std::vector<std::vector<char>> spots;  // per room index: W * H flags, row-major from the bottom
    };
    /// Every spot reachable from the new-game spot while holding `abilities`. Guarded doors of
    /// a boss room pass only while its reward is held.
    Reach reach(unsigned abilities) const;

    /// A jump the walk counts: from a reached spot, straight up `rise` units, then drifting
    /// toward `dir` (0: straight down again) to the landing spot.
    struct Jump {
        std::size_t room = 0;
        Spot from, to;
        int dir = 0;
        int rise = 0;
    };
    /// Every jump the walk of `reach(abilities)` counts, in the order it counts them.
    std::vector<Jump> jumps(unsigned abilities) const;

    /// Whether a jump from `from`, straight up to feet at `topFeet` units above the room's
    /// bottom (`underCeiling`: cut short there by a ceiling) and then drifting toward `dir`
    /// from rest, lands on the floor of `to` rather than meeting its edge from below: the
    /// real archer's body (12 units before his centre) reaches the floor's near corner later
    /// than the grid's wider box does.
    bool clearsLedge(std::size_t room, Spot from, int topFeet, bool underCeiling, int dir, Spot to) const;

    /// Every spot where the archer can stand, reachable or not.
    Reach everyStandingSpot(unsigned abilities) const;

    /// Whether a reached spot lets the archer touch a chest at (x, y) (sensor circle r 10).
    bool touches(const Reach& r, std::size_t room, int x, int y) const;
    /// Whether a reached spot puts a target at (x, y) within arrow range.
    bool inRange(const Reach& r, std::size_t room, int x, int y) const;
    /// Whether a reached spot touches door `door` of the room.
    bool atDoor(const Reach& r, std::size_t room, std::size_t door) const;

    /// The spot where the archer lands after coming through door `door` of the room.
    Spot entrySpot(std::size_t room, std::size_t door) const;
    /// The link of each door: (room index, door index) or (-1, -1) without exactly one partner.
    std::pair<long, long> link(std::size_t room, std::size_t door) const;

private:
    enum class C : unsigned char { Air, Solid, Breakable, Switch };
    struct Grid {
        int w = 0, h = 0;
        std::vector<C> cells;
    };
    Reach walk(unsigned abilities, std::vector<Jump>* jumps) const;
    C at(std::size_t room, int col, int row) const;
    bool freeSide(std::size_t room, int col, int row, unsigned ab) const;
    bool freeUp(std::size_t room, int col, int row) const;
    bool support(std::size_t room, int col, int row) const;
    bool fits(std::size_t room, int col, int row, unsigned ab, bool up) const;

    const Document& doc_;
    std::vector<Grid> grids_;
    std::vector<std::vector<std::pair<long, long>>> links_;
};

} // namespace skarnel::world
