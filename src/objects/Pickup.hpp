#pragma once
// A pickup a killed enemy (or a broken pot) throws up and to one side: it falls through the
// player and the enemies, comes to rest on the room's solids and waits there until the
// archer's sensor touches it or the room is left. Heart and BombArrow are its two kinds.
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"

namespace skarnel {

class CallbackType;
class Game;
class Play;

/// Pooled: built once by LevelManager's pool. Owns its body, circle and picture; refers to
/// the play screen it is placed in. `add` and `hit` may run inside a physics step.
class Pickup : public BodyParent {
public:
    static constexpr double kThrowSpeed = 140; ///< units/s: straight up; half of it sideways

    Pickup(const Pickup&) = delete;
    Pickup& operator=(const Pickup&) = delete;

    /// Throws the pickup from world (X, Y) toward ScaleX (1 right, -1 left).
    void add(Play& P, int X, int Y, int ScaleX);
    /// Picked up: it is returned by the room's next update.
    virtual void hit();
    void remove();

    Body body{BodyType::Dynamic};
    Shape circle;
    Container container;
    Image image{nullptr};
    bool dead = false;
    double speed = kThrowSpeed;

protected:
    Pickup(Game& G, double radius, const CallbackType& type, const char* texture);

    Game& game;
    Play* play = nullptr;
};

} // namespace skarnel
