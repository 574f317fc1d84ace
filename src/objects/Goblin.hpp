#pragma once
// The goblin: the plain axe thrower (see AxeGoblin). Two points of damage kill it.
#include "objects/AxeGoblin.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy). It shows its walk clip (`mc`), its throw stance
/// (`attackImage`) or, while pushed, its hurt picture (`deathImage`).
class Goblin final : public AxeGoblin {
public:
    static constexpr double kBurstAlong = 14; ///< units along the push of the death burst
    static constexpr double kHeartBelow = 0.15;
    static constexpr double kBombArrowBelow = 0.4;

    explicit Goblin(Game& G);

protected:
    void recover() override;
    void spawnParticle() override;
    FrameAnimation* walkClip() override { return mc.get(); }
    void hideAll() override;
    void takeStance() override;
    DisplayObject* hurtPicture() override { return deathImage.get(); }
};

} // namespace skarnel
