#pragma once
// A cracked brick of one tile: part of the room's solid world until a bomb blast breaks it;
// it stays broken until its room is built again.
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"

namespace skarnel {

class Game;
class Play;

/// Pooled (200): built once by LevelManager's pool. Owns its body, box and picture; refers
/// to the play screen it is placed in. `hit` runs inside a physics step (the body leaves the
/// space right after it).
class BreakableBlock final : public BodyParent {
public:
    static constexpr double kSize = 20; ///< units

    explicit BreakableBlock(Game& G);
    BreakableBlock(const BreakableBlock&) = delete;
    BreakableBlock& operator=(const BreakableBlock&) = delete;

    /// Tile column X, tile row Y (row 0 at the bottom).
    void add(Play& P, int X, int Y);
    /// A blast touched it: a brick burst, and the block is gone. Only the first hit of a
    /// placement counts (two blasts at once break it once).
    void hit();
    void remove();

    Body body{BodyType::Kinematic};
    Shape box{Shape::Box{kSize, kSize}};
    Container container;
    Image image{nullptr};
    bool broken = false;

private:
    Game& game;
    Play* play = nullptr;
};

} // namespace skarnel
