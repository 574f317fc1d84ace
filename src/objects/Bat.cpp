/*
 * Steers a level flight by a frame counter and turns a killing hit into a burst and random drops.
 * Walls and the counter both reverse walkLeft, which walkStep then follows.
 */
#include "objects/Bat.hpp"

#include "code/Game.hpp"

namespace skarnel {

Bat::Bat(Game& G) : Enemy(G, 16, 16) {
    type = "bat";
    maxLife = 1;
    body.setGravityMass(0);
    image = makeImage("batFlying1", kAnchor);
    mc = makeClip("batFlying", kFps, kAnchor);
}

void Bat::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    waiting = false;
    walkLeft = random01() < 0.5;
    // Starts between -2 and 117, so bats spawned together do not turn together.
    count = static_cast<int>(random01() * turnCount - 2);
    hide(image.get());
    startClip(mc.get());
}

void Bat::remove() {
    hide(image.get());
    stopClip(mc.get());
    leaveRoom();
}

void Bat::update() {
    // Runs before the hurt check, so a pushed bat stays level too.
    body.setVelocity({body.velocity().x, 0});
    if (walkerHurt()) return;
    ++count;
    if (count > turnCount) {
        count = 0;
        walkLeft = !walkLeft;
    }
    walkStep();
}

void Bat::hitWall() {
    // Read before walkerTurn(), which may end the push. A wall that only ends a push leaves the
    // count running.
    const bool turns = hitDirection_ == 0;
    walkerTurn();
    if (turns) count = 0;
}

void Bat::takeHit(double X, bool Bomb) {
    Enemy::takeHit(X, Bomb);
    stopClip(mc.get());
    show(image.get());
}

void Bat::spawnParticle() {
    if (life_ > 0) return;
    game.particleManager->spawnBatParticle(burstX(kBurstX), burstY(), hitDirection_);
    n = random01();
    const int d = hitDirection_;
    const int x1 = burstX(kDropX);
    const int x2 = burstX(-kDropX);
    const int y = burstY();
    // Without a quiver the roll is ignored and one heart falls.
    if (!hasQuiver()) {
        dropHeart(x1, y, d);
        return;
    }
    // With a quiver (full or not): the first drop toward d, a second one back toward -d.
    if (n < 0.3) {
        dropHeart(x1, y, d);
    } else if (n < 0.6) {
        dropBombArrow(x1, y, d);
    } else if (n < 0.7) {
        dropBombArrow(x1, y, d);
        dropBombArrow(x2, y, -d);
    } else if (n < 0.8) {
        dropHeart(x1, y, d);
        dropBombArrow(x2, y, -d);
    } else if (n < 0.9) {
        dropBombArrow(x1, y, d);
        dropHeart(x2, y, -d);
    } else {
        dropHeart(x1, y, d);
        dropHeart(x2, y, -d);
    }
}

} // namespace skarnel
