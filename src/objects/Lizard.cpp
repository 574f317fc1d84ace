#include "objects/Lizard.hpp"

#include "code/Game.hpp"

namespace skarnel {

Lizard::Lizard(Game& G)
    : Runner(G, "lizard", 3, 32, "lizardWalk", "lizardHurt", &ParticleManager::spawnGoblinParticle) {}

} // namespace skarnel
