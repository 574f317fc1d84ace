#pragma once
// The spiders' and the scorpion's green spit: flies straight at 200 units/s along the angle
// it is fired at and ends on a tile or on the archer (it has no off-view end).
#include "objects/EnemyShot.hpp"

namespace skarnel {

/// Pooled (see EnemyShot).
class GreenShot final : public EnemyShot {
public:
    static constexpr double kSpeed = 200; ///< units/s
    static constexpr double kRadius = 5;  ///< units

    explicit GreenShot(Game& G);
    /// World (X, Y); Rotation is the flight angle in radians (0 right, pi/2 straight down).
    void add(Play& P, int X, int Y, double Rotation);
    /// Nothing: the shot only flies.
    void update() {}
};

} // namespace skarnel
