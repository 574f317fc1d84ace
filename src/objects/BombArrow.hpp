#pragma once
// The single bomb arrow a killed enemy drops: touching it adds one to the bomb stock.
#include "objects/Pickup.hpp"

namespace skarnel {

/// Pooled (30): see Pickup.
class BombArrow final : public Pickup {
public:
    static constexpr double kRadius = 7;  ///< units
    static constexpr double kScale = 0.8; ///< of the arrow picture

    explicit BombArrow(Game& G);
};

} // namespace skarnel
