#pragma once
// The plant: rooted where it grows, it always turns to face the archer and every 181
// frames rears back and spits a seed at him. Two points of damage kill it; only the lethal
// hit pushes it.
#include <memory>

#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy). Its state stays STAND: it shows its idle clip
/// (`mc`), its spitting clip (`mcAttack`) or, while hurt, its wilted picture (`image`).
class Plant final : public Enemy {
public:
    static constexpr int kSpitRate = 180;    ///< an attack begins when the count passes this
    static constexpr double kSeedAhead = 18; ///< units in front of the centre where the seed leaves
    static constexpr double kSeedAbove = 4;  ///< units above the centre
    static constexpr double kBurstAlong = 18; ///< units along the push of the death burst
    static constexpr double kHeartBelow = 0.3;
    static constexpr double kBombArrowBelow = 0.6;
    static constexpr double kIdleFps = 6;
    static constexpr double kAttackFps = 10;
    static constexpr double kAnchor = 4;
    static constexpr double kDeadAnchor = 1;

    explicit Plant(Game& G);

    void add(Play& P, int X, int Y) override;
    void remove() override;
    /// Nothing turns a plant but the archer's position.
    void hitWall() override {}
    void update() override;

    int attackCount() const { return count; }

protected:
    void takeHit(double X, bool Bomb) override;
    void recover() override;
    void attack() override;
    void resume() override;
    void spawnParticle() override;

private:
    void hurtStep();
    void facePlayer();
    void hideAll();

    std::unique_ptr<FrameAnimation> mcAttack;
};

} // namespace skarnel
