/*
 * Adds a particle burst to the common pickup, placed at the body's position cut to whole units.
 */
#include "objects/Heart.hpp"

#include "code/Game.hpp"

namespace skarnel {

Heart::Heart(Game& G) : Pickup(G, kRadius, G.collisionManager->heartCb, "smallHeart") {
    image.scaleX = -1;
}

void Heart::hit() {
    Pickup::hit();
    const PhysicsVec p = body.position();
    game.particleManager->spawnHeartParticle(static_cast<int>(p.x), static_cast<int>(p.y));
}

} // namespace skarnel
