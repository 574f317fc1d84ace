#pragma once
// The skeletons that lie hidden in the ground: invisible and out of the arrows' reach until
// the archer comes within 220 units along x, then they rise out of a burst of dirt, turn to
// him and walk. The armoured ones lose their armour to the first hit. They run the base
// enemy's frame, picture switch and guarded turn as they stand.
#include <string_view>

#include "objects/Enemy.hpp"

namespace skarnel {

class ParticleManager;

/// Pooled like every enemy (see Enemy).
class Riser : public Enemy {
public:
    static constexpr double kBox = 16; ///< units, hit box width (height kBoxHeight)
    static constexpr double kBoxHeight = 32;
    static constexpr double kAnchor = 5; ///< pictures drawn this many units higher
    static constexpr double kRiseFps = 12;
    static constexpr double kWalkFps = 6;
    static constexpr double kDirtBelow = 16;    ///< units from the body's centre to its feet
    static constexpr double kHeartBelow = 0.15; ///< drop roll: a heart below this
    static constexpr double kBombArrowBelow = 0.4;

    void add(Play& P, int X, int Y) override;

protected:
    using Burst = void (ParticleManager::*)(int, int, int);
    /// riseTexture: the rise clip's prefix; armored: whether it starts in armour, whose
    /// first loss to a one-point hit shows armourBurst.
    Riser(Game& G, std::string_view typeName, int life, std::string_view riseTexture, bool armored,
          Burst armourBurst);

    void takeHit(double X, bool Bomb) override;
    void activate() override;
    void recover() override;
    void spawnParticle() override;

private:
    bool startsArmored_;
    Burst armourBurst_;
};

} // namespace skarnel
