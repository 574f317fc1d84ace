/*
 * Supplies the pictures, burst and drops for the axe thrower whose behaviour the base class runs
 * through these overrides.
 */
#include "objects/Goblin.hpp"

#include "code/Game.hpp"
#include "managers/ParticleManager.hpp"

namespace skarnel {

Goblin::Goblin(Game& G) : AxeGoblin(G, "goblin", 2) {
    mc = makeClip("goblinWalk", kWalkFps, kAnchor);
    attackImage = makeImage("goblinThrow", kAnchor);
    deathImage = makeImage("goblinDeath", kAnchor);
}

void Goblin::hideAll() {
    hide(attackImage.get());
    hide(deathImage.get());
    stopClip(mc.get());
}

// Stops the walk clip at frame 0, so that only the throw picture shows.
void Goblin::takeStance() {
    mc->setCurrentFrame(0);
    stopClip(mc.get());
    show(attackImage.get());
}

void Goblin::recover() {
    hide(deathImage.get());
    startClip(mc.get());
}

void Goblin::spawnParticle() {
    // A hit that leaves life gives no burst and no drop.
    if (life_ > 0) return;
    game.particleManager->spawnGoblinParticle(burstX(kBurstAlong), burstY(), hitDirection_);
    // A roll of 0.1 picks the heart, 0.3 the bomb arrow, 0.5 neither.
    deathDrop(kHeartBelow, kBombArrowBelow);
}

} // namespace skarnel
