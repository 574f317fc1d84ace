#pragma once
// The wall turret: a demon's head fixed to a wall. It stays shut until the archer is level
// with it, then opens, spits one fireball the way it faces and shuts again. It never moves,
// turns or recoils; eight points of damage destroy it.
#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy). Shut it shows `image`, open the clip `mc`; the
/// pictures are drawn facing left and are not mirrored (container scale x 1 faces left).
class WallBoss final : public Enemy {
public:
    static constexpr double kLevelWithin = 40; ///< units of height within which it opens
    static constexpr double kMouthAhead = 9; ///< units in front of the centre where fireballs leave
    static constexpr double kMouthBelow = 7; ///< units below the centre
    static constexpr double kBurstApart = 15; ///< units above and below the centre of its bursts
    static constexpr double kHeartBelow = 0.5;
    static constexpr double kBombArrowBelow = 0.9;
    static constexpr double kOpenFps = 6;
    static constexpr double kAnchor = 4;  ///< pictures drawn this many units left and up
    static constexpr double kMass = 1000; ///< so that a shove from the archer hardly moves it

    explicit WallBoss(Game& G);

    void add(Play& P, int X, int Y) override;
    void remove() override;
    /// Walls and enemies do not turn it.
    void hitWall() override {}
    void update() override;
    /// True faces (and fires) left: container scale x 1; false right: -1.
    void faceDirection(bool FaceLeft);

    bool faceLeft = false;
    int attackCount() const { return count; }

protected:
    /// Costs life and shows the bursts; the hit direction points toward the shooter and the
    /// turret keeps facing its way.
    void takeHit(double X, bool Bomb) override;
    void attack() override;
    void resume() override;
    void spawnParticle() override;
};

} // namespace skarnel
