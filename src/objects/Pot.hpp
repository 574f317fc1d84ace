#pragma once
// A clay pot standing in a room. An arrow breaks it, and one pot in five holds a heart that
// it throws away from the arrow.

#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"

namespace skarnel {

class Game;
class Play;

/// Pooled (20): built once by LevelManager's pool. Owns its body, circle and picture; refers
/// to the play screen it is placed in. `hit` runs inside a physics step.
class Pot final : public Container, public BodyParent {
public:
    static constexpr double kRadius = 14;      ///< units, the sensor circle
    static constexpr double kHeartShare = 0.2; ///< of the pots hold a heart
    static constexpr int kHeartRise = 6;       ///< units above the centre where the heart starts

    explicit Pot(Game& G);
    Pot(const Pot&) = delete;
    Pot& operator=(const Pot&) = delete;

    /// Level (X, Y).
    void add(Play& P, int X, int Y);
    /// Broken by an arrow; Direction (1 right, -1 left) is where its heart is thrown. A
    /// broken pot ignores further hits.
    void hit(int Direction);
    void remove();

    Body body{BodyType::Kinematic};
    Shape circle{Shape::Circle{kRadius}};
    Container container;
    Image image{nullptr};
    bool dead = false;
    /// This placement holds a heart (drawn by add).
    bool heart = false;

private:
    Game& game;
    Play* play = nullptr;
};

} // namespace skarnel
