#pragma once
// The hanging spider: floats where it is placed, turns its head toward the archer and fires
// one green shot along it every 241 frames; a hit never pushes or turns it.
#include <memory>

#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy). Its legs and head stay in its container for good.
class DaddySpider final : public Enemy {
public:
    static constexpr int kPlaceBelow = 6;   ///< units below its level position
    static constexpr double kLegsLeft = 2;  ///< units the legs sit left of the centre
    static constexpr int kShotPeriod = 240; ///< a shot once the counter passes this
    static constexpr double kHeadTurn = 0.7853981633974483; ///< radians (45 degrees) either way

    explicit DaddySpider(Game& G);

    void add(Play& P, int X, int Y) override;
    void remove() override;
    void hitWall() override {}
    void update() override;

    std::unique_ptr<Image> head; ///< rotation 0 looks straight down

protected:
    /// Its own rule: the damage, the direction (+1 when the shooter is to the right), the
    /// sound and the bursts; no turn and no push.
    void takeHit(double X, bool Bomb) override;
    void spawnParticle() override;
};

} // namespace skarnel
