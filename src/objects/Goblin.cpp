#include "objects/Goblin.hpp"

#include "code/Game.hpp"
#include "managers/ParticleManager.hpp"

namespace skarnel {

Goblin::Goblin(Game& G) : Enemy(G, 16, 32) {
    type = "goblin";
    maxLife = 2;
    attackRate = kThrowRate;
    mc = makeClip("goblinWalk", kWalkFps, kAnchor);
    attackImage = makeImage("goblinThrow", kAnchor);
    deathImage = makeImage("goblinDeath", kAnchor);
}

void Goblin::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    hideAll();
    count = static_cast<int>(random01() * kThrowRate - 1);
    startClip(mc.get());
}

void Goblin::hideAll() {
    hide(attackImage.get());
    hide(deathImage.get());
    stopClip(mc.get());
}

void Goblin::remove() {
    hideAll();
    leaveRoom();
}

void Goblin::update() {
    if (!walkerHurt()) {
        if (attacking)
            attackTiming();
        else
            walkStep();
    }
    if (!attacking && hitDirection_ == 0) {
        ++count;
        if (count > attackRate) {
            count = 0;
            attacking = true;
            mc->setCurrentFrame(0);
            stopClip(mc.get());
            show(attackImage.get());
        }
    }
}

void Goblin::attack() {
    game.playSound("axeThrow");
    const PhysicsVec p = body.position();
    const double x = walkLeft ? p.x + kAxeBehind : p.x - kAxeBehind;
    game.levelManager->spawnAxe(static_cast<int>(x), static_cast<int>(p.y - kAxeAbove),
                                static_cast<int>(container.scaleX));
}

void Goblin::resume() {
    attacking = false;
    hide(attackImage.get());
    startClip(mc.get());
}

void Goblin::takeHit(double X, bool Bomb) {
    Enemy::takeHit(X, Bomb);
    hideAll();
    show(deathImage.get());
}

void Goblin::recover() {
    hide(deathImage.get());
    startClip(mc.get());
}

void Goblin::spawnParticle() {
    if (life_ > 0) return;
    game.particleManager->spawnGoblinParticle(burstX(kBurstAlong), burstY(), hitDirection_);
    deathDrop(kHeartBelow, kBombArrowBelow);
}

} // namespace skarnel
