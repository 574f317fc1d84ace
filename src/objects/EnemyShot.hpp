#pragma once
// What every enemy missile shares: a body tagged as a bullet with one sensor circle, a
// picture in the objects layer, and the `dead` flag that a tile, the archer or (for some
// kinds) leaving the view sets. Arrows and blasts cannot touch a shot; it hurts only the
// archer.
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"

namespace skarnel {

class Game;
class Play;

/// Pooled: built once by LevelManager's pool of its kind. Owns its body, circle and
/// picture; refers to the play screen of its current flight.
class EnemyShot : public BodyParent {
public:
    ~EnemyShot() override = default;
    EnemyShot(const EnemyShot&) = delete;
    EnemyShot& operator=(const EnemyShot&) = delete;

    /// Takes the body out of the space and the picture off its layer.
    void remove();

    Body body;
    Shape circle;
    Container container; ///< the body's graphic
    Image image{nullptr};
    bool dead = false;
    double speed; ///< units per second

protected:
    /// A body of the kind, a sensor circle of `radius` units, the picture `texture` centred
    /// and mirrored (drawn pointing right, shown pointing left at container scale 1).
    EnemyShot(Game& G, BodyType kind, double radius, const char* texture, double flightSpeed);
    /// Puts the shot at world (X, Y) with velocity v into play screen P.
    void launch(Play& P, int X, int Y, PhysicsVec v);
    /// True once the body has left the view sideways.
    bool outOfView() const;

    Game& game;
    Play* play = nullptr;
};

} // namespace skarnel
