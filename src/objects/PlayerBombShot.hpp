#pragma once
// The blast of a bomb arrow: a short-lived round sensor that hurts every enemy hit box and
// breaks every cracked brick it touches. It draws nothing of its own.
#include "platform/Container.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"

namespace skarnel {

class Game;
class Play;

/// Pooled: built once by LevelManager's pool. Owns its body, shape and empty picture; refers
/// to the play screen it is placed in. `add` may run inside a physics step.
class PlayerBombShot final : public BodyParent {
public:
    static constexpr double kRadius = 24; ///< units
    static constexpr int kLastFrame = 10; ///< updates: it ends on the one after

    explicit PlayerBombShot(Game& G);
    PlayerBombShot(const PlayerBombShot&) = delete;
    PlayerBombShot& operator=(const PlayerBombShot&) = delete;

    /// A blast at world (X, Y).
    void add(Play& P, int X, int Y);
    void update();
    void remove();

    Body body{BodyType::Kinematic};
    Shape circle{Shape::Circle{kRadius}};
    /// Never shown; the body's graphic.
    Container container;
    bool dead = false;
    int count = 0;

private:
    Game& game;
    Play* play = nullptr;
};

} // namespace skarnel
