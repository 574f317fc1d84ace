#pragma once
// The worgen: a tall runner with 6 life.
#include "objects/Runner.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy).
class Worgen final : public Runner {
public:
    explicit Worgen(Game& G);

protected:
    void rollDrops(int X, int Y, int Direction) override;
};

} // namespace skarnel
