#pragma once
// The armoured skeleton: a riser with 3 life whose armour the first hit knocks off; it then
// walks on as a bare skeleton.
#include "objects/Riser.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy).
class ArmorSkeleton final : public Riser {
public:
    explicit ArmorSkeleton(Game& G);
};

} // namespace skarnel
