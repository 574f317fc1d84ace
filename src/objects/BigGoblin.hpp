#pragma once
// The big goblin: a fast, tough walker that a hit barely pushes back; it always drops two things.
#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy).
class BigGoblin final : public Enemy {
public:
    explicit BigGoblin(Game& G);

    void add(Play& P, int X, int Y) override;
    void remove() override;
    void hitWall() override { walkerTurn(); }
    void update() override;

protected:
    void takeHit(double X, bool Bomb) override;
    void recover() override;
    void spawnParticle() override;
};

} // namespace skarnel
