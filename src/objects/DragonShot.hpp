#pragma once
// A fire shot (the dragon's, the black knight's, the wizard's and the gargoyle's): flies
// straight at 190 units/s along the angle it is fired at and ends on a tile or on the
// archer (it has no off-view end).
#include "objects/EnemyShot.hpp"

namespace skarnel {

/// Pooled (see EnemyShot).
class DragonShot final : public EnemyShot {
public:
    static constexpr double kSpeed = 190;       ///< units/s
    static constexpr double kRadius = 5;        ///< units
    static constexpr double kPictureScale = 0.25; ///< the flame texture is drawn large

    explicit DragonShot(Game& G);
    /// World (X, Y); Rotation is the flight angle in radians (0 right, pi/2 straight down).
    void add(Play& P, int X, int Y, double Rotation);
    /// Nothing: the shot only flies.
    void update() {}
};

} // namespace skarnel
