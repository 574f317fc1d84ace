#pragma once
// The archer's arrow: put on the bow at a draw's start, raised through three aim levels,
// launched along its aim, flying with a little gravity, and then stuck in what it hit,
// ended in an enemy, or ended when it leaves the view. A bomb arrow bursts into a blast
// instead of sticking; a fire arrow burns at its head from the bow until it sticks.

#include "platform/Clock.hpp"
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/ParticleEmitter.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"

namespace skarnel {

class Game;
class Play;

/// Pooled: built once by LevelManager's pool and lent to rooms. Owns its body, shape and
/// pictures; refers to the play screen it is placed in. `hit` and `hitEnemy` may run inside
/// a physics step (the blast they spawn joins the space after the step).
class PlayerShot final : public BodyParent {
public:
    static constexpr double kSpeed = 420;    ///< launch speed, units/s
    static constexpr double kScatter = 0.02; ///< largest random turn at the launch, radians
    static constexpr double kMass = 0.1; ///< mass units (a box of 8 square units at density 1/80)
    /// Gravity mass in flight: the arrow falls with 0.0115 / 0.1 = 11.5 % of the space's
    /// gravity (57.5 units/s²), a visible but shallow arc.
    static constexpr double kFlightGravityMass = 0.0115;
    static constexpr int kStuckFrames = 120;  ///< frames a stuck arrow stays before it fades
    static constexpr double kFadeSeconds = 1; ///< the stuck arrow's fade, on gameClock
    /// Units/s² by which a flying fire arrow's flames drift back along it (in its own frame).
    static constexpr double kFlameDrift = 180;

    explicit PlayerShot(Game& G);
    ~PlayerShot() override;
    PlayerShot(const PlayerShot&) = delete;
    PlayerShot& operator=(const PlayerShot&) = delete;

    /// The aim rotation of a level (1..3) for a facing (1 right, -1 left), radians.
    static double aimRotation(int level, int scaleX);

    /// A new arrow on the bow at world (X, Y), facing ScaleX.
    void add(Play& P, int X, int Y, int ScaleX, bool BombArrow);
    void positionTwo(int ScaleX);
    void positionThree(int ScaleX);
    void launch();
    /// Struck a floor-type body, a switch or the stone: sticks (a bomb arrow bursts).
    void hit();
    /// Struck an enemy's hit box: ends (a bomb arrow bursts).
    void hitEnemy();
    void update();
    void remove();

    Body body{BodyType::Dynamic};
    Shape box{Shape::Box{8, 1}};
    Container container;
    Image image{nullptr};
    Image bombImage{nullptr};
    /// The fire arrow's flames, in the container above the image while it is one: its
    /// particles live in the arrow's own frame, so they go where the arrow goes.
    ParticleEmitter fireParticle;
    bool dead = false;
    double speed = kSpeed;
    int count = 0;
    bool onBow = false;
    bool inGround = false;
    int position = 0;
    bool bombArrow = false;
    bool fireArrow = false;

private:
    void burst();
    void countBombArrow();

    Game& game;
    Play* play = nullptr;
    ClockId fade_ = 0;
    bool burst_ = false;
};

} // namespace skarnel
