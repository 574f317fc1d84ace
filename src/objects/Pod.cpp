/*
 * Cycles a rooted enemy between shut and open: update counts the rest and opens it, attackTiming
 * then has the updates to itself, and resume shuts it and restarts the count. Zero life ends the
 * cycle first.
 */
#include "objects/Pod.hpp"

#include <numbers>

#include "code/Game.hpp"

namespace skarnel {

Pod::Pod(Game& G) : Enemy(G, 32, 42) {
    type = "pod";
    maxLife = 4;
    speed_ = 0;
    attackWait = 20;
    attackRecover = 86;
    attackRate = 180;
    standImage = makeImage("podAnimation1", kAnchor);
    standImage->scaleX = 1; // the pod is drawn symmetric and is not mirrored
    mc = makeClip("podAnimation", kFps, kAnchor);
    mc->scaleX = 1;
}

void Pod::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    shutUp(standImage.get());
}

void Pod::remove() {
    hide(standImage.get());
    stopClip(mc.get());
    leaveRoom();
}

void Pod::update() {
    // Sideways speed is cleared at each update, so a push cannot carry it along; vertical speed is
    // kept.
    body.setVelocity({0, body.velocity().y});
    if (life_ <= 0) {
        dead = true;
        return;
    }
    if (attacking) {
        attackTiming();
        return;
    }
    ++count;
    if (count > attackRate) openUp(standImage.get());
}

void Pod::attack() {
    constexpr double kUp = -std::numbers::pi / 2;
    constexpr double kNear = std::numbers::pi / 12; // 15 degrees either side of straight up
    constexpr double kFar = std::numbers::pi / 6;   // 30 degrees
    const int x = static_cast<int>(body.position().x);
    const int y = static_cast<int>(body.position().y) - kShotRise;
    // Negative angles point up, so the four seeds leave at -75, -105, -60 and -120 degrees.
    for (double angle : {kUp + kNear, kUp - kNear, kUp + kFar, kUp - kFar})
        game.levelManager->spawnPodShot(x, y, angle);
}

void Pod::resume() {
    shutUp(standImage.get());
    count = 0;
}

void Pod::spawnParticle() {
    const int d = hitDirection_;
    game.particleManager->spawnPlantParticle(burstX(kDeathBurstX), burstY(), d);
    // A pod that survives the hit gives only the particles; the drop needs life at zero or below.
    if (life_ > 0) return;
    constexpr double kHeartBelow = 0.1;
    constexpr double kBombArrowBelow = 0.8;
    deathDrop(kHeartBelow, kBombArrowBelow);
}

} // namespace skarnel
