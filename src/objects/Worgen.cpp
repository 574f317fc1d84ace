#include "objects/Worgen.hpp"

#include "code/Game.hpp"

namespace skarnel {

Worgen::Worgen(Game& G)
    : Runner(G, "worgen", 6, 48, "worgenWalk", "worgenHurt", &ParticleManager::spawnArmorParticle) {}

} // namespace skarnel
