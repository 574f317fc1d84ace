#pragma once
// The ninja skeleton: an armoured riser that, while its armour lasts, stops to throw daggers
// in bursts of two.
#include "objects/Riser.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy).
class NinjaSkeleton final : public Riser {
public:
    static constexpr int kPlaceLeft = 3; ///< units left of its level position
    static constexpr double kArmorAnchor = 3;
    static constexpr double kDaggerX = 4; ///< units ahead of the centre where a dagger leaves

    explicit NinjaSkeleton(Game& G);

    void add(Play& P, int X, int Y) override;
    /// The base frame, then the dagger timer.
    void update() override;

    int aCount = 0;     ///< daggers thrown in the current burst
    int burstNum = 2;   ///< daggers per burst
    int longWait = 120; ///< frames of rest after a burst

protected:
    void attack() override;
    void resume() override;
};

} // namespace skarnel
