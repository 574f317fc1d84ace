#pragma once
// A block of one tile that follows the game's switch state: solid and filled while switchOn
// is true, only an outline that nothing touches while it is false.
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"

namespace skarnel {

class Game;
class Play;

/// Pooled (100): built once by LevelManager's pool. Owns its body, box and picture; refers
/// to the play screen it is placed in. Its box joins the body only while the block is on.
class SwitchBlock final : public BodyParent {
public:
    static constexpr double kSize = 20; ///< units

    explicit SwitchBlock(Game& G);
    SwitchBlock(const SwitchBlock&) = delete;
    SwitchBlock& operator=(const SwitchBlock&) = delete;

    /// Tile column X, tile row Y (row 0 at the bottom). Every block starts off.
    void add(Play& P, int X, int Y);
    /// Follows switchOn; once per frame from the room's update.
    void update();
    void turnOn();
    void turnOff();
    void remove();

    Body body{BodyType::Kinematic};
    Shape box{Shape::Box{kSize, kSize}};
    Container container;
    Image image{nullptr};
    bool blockOn = false;

private:
    Game& game;
    Play* play = nullptr;
};

} // namespace skarnel
