#pragma once
// The bat: flies level, untouched by gravity, and reverses its flight every 121 frames and
// at walls; one hit kills it.
#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy).
class Bat final : public Enemy {
public:
    static constexpr double kFps = 6;
    static constexpr double kAnchor = -1;
    static constexpr double kBurstX = 12; ///< units along the push of its death burst

    explicit Bat(Game& G);

    void add(Play& P, int X, int Y) override;
    void remove() override;
    void hitWall() override;
    void update() override;

    int turnCount = 120; ///< frames of flight between two reversals

protected:
    void takeHit(double X, bool Bomb) override;
    void spawnParticle() override;
};

} // namespace skarnel
