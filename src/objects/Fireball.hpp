#pragma once
// The fireball: a flickering ball of fire that flies level at 100 units/s (or straight
// down) and ends on a tile, on the archer or when it leaves the view sideways.
#include "objects/EnemyShot.hpp"
#include "platform/FrameAnimation.hpp"

namespace skarnel {

/// Pooled (see EnemyShot). Owns its flicker clip, which runs on gameClock while it flies.
class Fireball final : public EnemyShot {
public:
    static constexpr double kSpeed = 100; ///< units/s
    static constexpr double kRadius = 6;  ///< units
    static constexpr double kFps = 3;     ///< frames per second of the flicker

    explicit Fireball(Game& G);
    ~Fireball() override;
    /// World (X, Y); ScaleX 1 flies right, -1 left, 0 straight down.
    void add(Play& P, int X, int Y, int ScaleX);
    void remove();
    /// The off-view test.
    void update();

    FrameAnimation mc;
};

} // namespace skarnel
