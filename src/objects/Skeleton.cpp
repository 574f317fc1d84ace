/*
 * Sets up a riser without armour, whose null burst spawnParticle never reaches.
 */
#include "objects/Skeleton.hpp"

namespace skarnel {

Skeleton::Skeleton(Game& G) : Riser(G, "skeleton", 2, "walkerRaise", false, nullptr) {}

} // namespace skarnel
