/*
 * Drives a plain walker with no attack of its own: it walks, freezes on a still picture when hit,
 * and walks on after recover. Death leaves a burst and two drops.
 */
#include "objects/BigGoblin.hpp"

#include "code/Game.hpp"

namespace skarnel {

BigGoblin::BigGoblin(Game& G) : Enemy(G, 18, 42) {
    type = "bigGoblin";
    maxLife = 10;
    speed_ = 1.6;       // units per frame
    pushBackSpeed = 50; // units per second
    recoverTime = 6;
    mc = makeClip("bigGoblinWalk", 6, 3);
    image = makeImage("bigGoblinWalk3", 3);
}

void BigGoblin::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    // A pooled goblin may have left the room in its hurt picture, so the still is hidden before
    // the clip starts.
    hide(image.get());
    startClip(mc.get());
}

void BigGoblin::remove() {
    hide(image.get());
    stopClip(mc.get());
    leaveRoom();
}

void BigGoblin::update() {
    if (!walkerHurt()) walkStep();
}

void BigGoblin::takeHit(double X, bool Bomb) {
    Enemy::takeHit(X, Bomb);
    stopClip(mc.get());
    show(image.get());
}

void BigGoblin::recover() {
    hide(image.get());
    startClip(mc.get());
}

void BigGoblin::spawnParticle() {
    // Hits that leave life burst and drop nothing.
    if (life_ > 0) return;
    game.particleManager->spawnGoblinParticle(burstX(kDeathBurstX), burstY(), hitDirection_);
    n = random01();
    // Two drops to both sides; no quiver needed.
    constexpr double kTwoHeartsBelow = 0.25;
    constexpr double kTwoBombArrowsBelow = 0.5;
    const int x = burstX(kDropX);
    const int y = burstY();
    const int d = hitDirection_;
    // A roll of 0.1 gives two hearts, 0.4 two bomb arrows, and 0.8 one of each, which is half of
    // all rolls. Both drops start at the same x and part by their direction.
    if (n < kTwoHeartsBelow) {
        dropHeart(x, y, d);
        dropHeart(x, y, -d);
    } else if (n < kTwoBombArrowsBelow) {
        dropBombArrow(x, y, d);
        dropBombArrow(x, y, -d);
    } else {
        dropBombArrow(x, y, d);
        dropHeart(x, y, -d);
    }
}

} // namespace skarnel
