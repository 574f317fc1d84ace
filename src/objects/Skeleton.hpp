#pragma once
// The bare skeleton: a riser with 2 life and no armour.
#include "objects/Riser.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy).
class Skeleton final : public Riser {
public:
    explicit Skeleton(Game& G);
};

} // namespace skarnel
