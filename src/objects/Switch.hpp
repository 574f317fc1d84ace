#pragma once
// A button on a wall or a ceiling: an arrow that strikes it flips the game's one switch state
// (the save record's switchOn) and saves it at once. Every switch block of every room follows
// that state.
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"

namespace skarnel {

class Game;
class Play;

/// Pooled (15): built once by LevelManager's pool. Owns its body, box and picture; refers to
/// the play screen it is placed in. `hit` runs inside a physics step.
class Switch final : public BodyParent {
public:
    // Mountings, the Position of add.
    static constexpr int LEFT = 0;  ///< item "SwitchLeft": on a left wall
    static constexpr int RIGHT = 1; ///< item "SwitchRight"
    static constexpr int TOP = 2;   ///< item "SwitchTop": on a ceiling
    static constexpr double kWallOffset =
        3; ///< units from the spot to the sensor's centre, toward the wall

    explicit Switch(Game& G);
    Switch(const Switch&) = delete;
    Switch& operator=(const Switch&) = delete;

    /// Level (X, Y), mounted as Position says.
    void add(Play& P, int X, int Y, int Position);
    /// An arrow struck it: switchOn flips and is flushed.
    void hit();
    void remove();

    Body body{BodyType::Kinematic};
    Shape box{Shape::Box{10, 34}};
    Container container;
    Image image{nullptr};

private:
    Game& game;
    Play* play = nullptr;
};

} // namespace skarnel
