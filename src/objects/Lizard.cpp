/*
 * Sets a runner up with the lizard's clips, 3 life and goblin burst, and gives its drop roll the
 * limits 0.2 and 0.45.
 */
#include "objects/Lizard.hpp"

#include "code/Game.hpp"

namespace skarnel {

Lizard::Lizard(Game& G)
    : Runner(G, "lizard", 3, 32, "lizardWalk", "lizardHurt",
             &ParticleManager::spawnGoblinParticle) {}

void Lizard::rollDrops(int X, int Y, int Direction) {
    constexpr double kHeartBelow = 0.2;
    constexpr double kBombArrowBelow = 0.45;
    dropOnRoll(kHeartBelow, kBombArrowBelow, X, Y, Direction);
}

} // namespace skarnel
