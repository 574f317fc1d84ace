/*
 * Only configures Riser: 3 life, the armour particle burst and a walk clip.
 */
#include "objects/ArmorSkeleton.hpp"

#include "code/Game.hpp"

namespace skarnel {

ArmorSkeleton::ArmorSkeleton(Game& G)
    : Riser(G, "armorSkeleton", 3, "armorRaise", true, &ParticleManager::spawnArmorParticle) {
    armorWalkMc = makeClip("armorWalk", kWalkFps, kAnchor);
}

} // namespace skarnel
