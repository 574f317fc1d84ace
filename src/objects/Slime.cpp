#include "objects/Slime.hpp"

#include "code/Game.hpp"

namespace skarnel {

Slime::Slime(Game& G) : Enemy(G, 24, 16) {
    type = "slime";
    maxLife = 2;

    mc = makeClip("slime", 4, -1);
    image = makeImage("slime5", -1);
}

void Slime::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    hide(image.get());
    startClip(mc.get());
}

void Slime::remove() {
    hide(image.get());
    stopClip(mc.get());
    leaveRoom();
}

void Slime::update() {
    if (!walkerHurt()) walkStep();
}

void Slime::takeHit(double X, bool Bomb) {
    Enemy::takeHit(X, Bomb);
    stopClip(mc.get());
    show(image.get());
}

void Slime::recover() {
    hide(image.get());
    startClip(mc.get());
}

void Slime::spawnParticle() {
    if (life_ > 0) return;
    game.particleManager->spawnGoblinParticle(burstX(kDeathBurstX), burstY(), hitDirection_);
    n = random01();
    // The two drops (from body x + 0·d) join with the pickups.
}

} // namespace skarnel
