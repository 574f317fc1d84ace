#pragma once
// The goblin: a small walker that turns at whatever stops it and every 180 frames stands
// to throw an axe over its shoulder. Two points of damage kill it; every hit pushes it away
// from the shooter.
#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy). Its state stays STAND: it shows its walk clip
/// (`mc`), its throw stance (`attackImage`) or, while pushed, its hurt picture
/// (`deathImage`).
class Goblin final : public Enemy {
public:
    static constexpr int kThrowRate = 180;    ///< frames between two throw stances
    static constexpr double kAxeBehind = 8;   ///< units behind the centre where the axe leaves
    static constexpr double kAxeAbove = 18;   ///< units above the centre
    static constexpr double kBurstAlong = 14; ///< units along the push of the death burst
    static constexpr double kHeartBelow = 0.15;
    static constexpr double kBombArrowBelow = 0.4;
    static constexpr double kWalkFps = 6;
    static constexpr double kAnchor = 3;

    explicit Goblin(Game& G);

    void add(Play& P, int X, int Y) override;
    void remove() override;
    /// Ends a push at once, else turns about.
    void hitWall() override { walkerTurn(); }
    void update() override;

    int attackCount() const { return count; }

protected:
    void takeHit(double X, bool Bomb) override;
    void recover() override;
    void attack() override;
    void resume() override;
    void spawnParticle() override;

private:
    void hideAll();
};

} // namespace skarnel
