/*
 * Walks an enemy along the ground and trades its walk clip for a hurt picture while a hit lasts.
 * takeHit puts the picture on and recover puts the clip back; a lethal hit bursts and drops two
 * items.
 */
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
    // Two drops from the slime's own place, to both sides; no quiver needed.
    constexpr double kTwoHeartsBelow = 0.7;
    const int x = burstX(0);
    const int y = burstY();
    const int d = hitDirection_;
    // A roll of 0.5 gives two hearts; 0.8 gives a bomb arrow toward d and a heart toward -d.
    if (n < kTwoHeartsBelow)
        dropHeart(x, y, d);
    else
        dropBombArrow(x, y, d);
    dropHeart(x, y, -d);
}

} // namespace skarnel
