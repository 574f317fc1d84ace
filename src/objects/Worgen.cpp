/*
 * Supplies the shared runner with the worgen's values and its own choice of drops.
 */
#include "objects/Worgen.hpp"

#include "code/Game.hpp"

namespace skarnel {

Worgen::Worgen(Game& G)
    : Runner(G, "worgen", 6, 48, "worgenWalk", "worgenHurt", &ParticleManager::spawnArmorParticle) {
}

void Worgen::rollDrops(int X, int Y, int Direction) {
    constexpr double kHeartBelow = 0.3;
    constexpr double kBombArrowBelow = 0.6;
    // With n at 0.45 only a bomb arrow is possible, and nothing drops unless quiverOpen() is true;
    // from 0.6 up the heart drops regardless.
    if (n < kHeartBelow) {
        dropHeart(X, Y, Direction);
    } else if (n < kBombArrowBelow) {
        if (quiverOpen()) dropBombArrow(X, Y, Direction);
    } else {
        dropHeart(X, Y, Direction);
        if (quiverOpen()) dropBombArrow(X, Y, Direction);
    }
}

} // namespace skarnel
