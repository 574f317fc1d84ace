#pragma once
// The lizard: a runner with 3 life.
#include "objects/Runner.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy).
class Lizard final : public Runner {
public:
    explicit Lizard(Game& G);

protected:
    void rollDrops(int X, int Y, int Direction) override;
};

} // namespace skarnel
