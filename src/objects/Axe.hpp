#pragma once
// The armoured goblin's axe: thrown forward at 120 units/s and up at 240 units/s, spinning,
// and bent into an arc by gravity. It ends on a tile or on the archer.
#include <numbers>

#include "objects/EnemyShot.hpp"

namespace skarnel {

/// Pooled (see EnemyShot).
class Axe final : public EnemyShot {
public:
    static constexpr double kSpeed = 120; ///< units/s forward
    static constexpr double kRise = 240;  ///< units/s upward at the throw
    static constexpr double kSpin = 5;    ///< rad/s
    static constexpr double kRadius = 4;  ///< units
    static constexpr double kStartRotation = std::numbers::pi / 2;

    explicit Axe(Game& G);
    /// World (X, Y); ScaleX is the thrower's container scale x (1: facing left).
    void add(Play& P, int X, int Y, int ScaleX);
};

} // namespace skarnel
