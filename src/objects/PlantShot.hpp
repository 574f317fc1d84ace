#pragma once
// The plant's seed: flies level at 100 units/s the way the plant faces and ends on a tile,
// on the archer or when it leaves the view sideways.
#include "objects/EnemyShot.hpp"

namespace skarnel {

/// Pooled (see EnemyShot).
class PlantShot final : public EnemyShot {
public:
    static constexpr double kSpeed = 100; ///< units/s
    static constexpr double kRadius = 4;  ///< units

    explicit PlantShot(Game& G);
    /// World (X, Y); ScaleX is the plant's container scale x (1: facing left).
    void add(Play& P, int X, int Y, int ScaleX);
    /// The off-view test.
    void update();
};

} // namespace skarnel
