#pragma once
// The pod: a plant that stands still, rests 181 frames, then opens for 87 and throws a fan
// of four seeds upward on the 20th; a hit never pushes it or breaks its cycle.
#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy).
class Pod final : public Enemy {
public:
    static constexpr double kAnchor = 7; ///< pictures drawn this many units higher
    static constexpr double kFps = 6;
    static constexpr int kShotRise = 30; ///< units above the centre where the seeds leave

    explicit Pod(Game& G);

    void add(Play& P, int X, int Y) override;
    void remove() override;
    /// Walls and other bodies do not turn it.
    void hitWall() override {}
    void update() override;

protected:
    void attack() override;
    void resume() override;
    void spawnParticle() override;
};

} // namespace skarnel
