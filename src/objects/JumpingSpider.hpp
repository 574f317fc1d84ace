#pragma once
// The jumping spider: sits ready until the archer comes within 120 units along x, then
// leaps at him, lands and is ready again. A hit pushes it back and it leaps at the shooter
// as soon as the push ends.
#include <memory>

#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy). `waiting` means ready to leap.
class JumpingSpider final : public Enemy {
public:
    static constexpr double kLeapDistance = 120; ///< units along x that start a leap
    static constexpr int kDeathTime = 4;         ///< the death push lasts 5 frames
    static constexpr double kLanded = 1e-6; ///< units/s: a vertical speed this small is a landing

    explicit JumpingSpider(Game& G);

    void add(Play& P, int X, int Y) override;
    void remove() override;
    void hitWall() override;
    void update() override;

    bool jumping = false;
    bool falling = false;
    int jumpSpeed = -260; ///< units/s, upward

protected:
    void takeHit(double X, bool Bomb) override;
    void recover() override;
    void spawnParticle() override;

private:
    /// Shows `picture` alone of the four.
    void showOnly(Image* picture);
    void leap();

    std::unique_ptr<Image> jumpImage, fallImage;
};

} // namespace skarnel
