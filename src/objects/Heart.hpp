#pragma once
// The small heart a killed enemy or a pot drops: touching it gives back one heart.
#include "objects/Pickup.hpp"

namespace skarnel {

/// Pooled (30): see Pickup.
class Heart final : public Pickup {
public:
    static constexpr double kRadius = 5; ///< units

    explicit Heart(Game& G);
    /// Picked up, with a heart burst where it lay.
    void hit() override;
};

} // namespace skarnel
