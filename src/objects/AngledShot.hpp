#pragma once
// The enemy shots that leave at an angle: the fire shot, the green shot and the pod shot.
// They fly straight along their angle (the pod shot falls as it goes) and end only on a
// tile or the archer.
#include "objects/EnemyShot.hpp"

namespace skarnel {

/// Pooled (see EnemyShot).
class AngledShot : public EnemyShot {
public:
    /// World (X, Y); Rotation in radians: 0 points right, positive turns clockwise on screen.
    void add(Play& P, int X, int Y, double Rotation);
    /// They have no off-view end: nothing to do per frame.
    void update() {}

protected:
    using EnemyShot::EnemyShot;
};

/// The fire shot of the crawling gargoyle and the fire-breathing bosses: 190 units/s.
class DragonShot final : public AngledShot {
public:
    static constexpr double kSpeed = 190; ///< units/s
    static constexpr double kRadius = 5;  ///< units
    static constexpr double kPictureScale = 0.25;
    explicit DragonShot(Game& G);
};

/// The green shot of the hanging spider, the scorpion and the spider queen: 200 units/s.
class GreenShot final : public AngledShot {
public:
    static constexpr double kSpeed = 200; ///< units/s
    static constexpr double kRadius = 5;  ///< units
    explicit GreenShot(Game& G);
};

/// The pod's seed: leaves at 300 units/s and falls under the room's gravity.
class PodShot final : public AngledShot {
public:
    static constexpr double kSpeed = 300; ///< units/s
    static constexpr double kRadius = 5;  ///< units
    explicit PodShot(Game& G);
};

} // namespace skarnel
