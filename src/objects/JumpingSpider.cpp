/*
 * Runs a cycle of waiting, rising, falling and waiting again, with one picture for each stage. A
 * leap starts in update when the archer is near, or in recover after a hit. Both go through leap,
 * which resets the flags, so a leap cut short by a hit starts afresh.
 */
#include "objects/JumpingSpider.hpp"

#include <cmath>

#include "code/Game.hpp"
#include "objects/Player.hpp"

namespace skarnel {

JumpingSpider::JumpingSpider(Game& G) : Enemy(G, 24, 18) {
    type = "jumpingSpider";
    maxLife = 3;
    speed_ = 1.5; // units per frame in a leap
    standImage = makeImage("jumpingSpiderStand", 0);
    jumpImage = makeImage("jumpingSpiderJump1", 0);
    fallImage = makeImage("jumpingSpiderJump2", 0);
    image = makeImage("jumpingSpiderJump3", 0);
}

// Null hides all four, as remove needs.
void JumpingSpider::showOnly(Image* picture) {
    for (Image* each : {standImage.get(), jumpImage.get(), fallImage.get(), image.get()})
        hide(each);
    show(picture);
}

void JumpingSpider::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    waiting = true;
    jumping = false;
    falling = false;
    deathTime = kDeathTime;
    showOnly(standImage.get());
}

void JumpingSpider::remove() {
    showOnly(nullptr);
    leaveRoom();
}

void JumpingSpider::leap() {
    jumping = true;
    falling = false;
    // Keeps the speed along x and replaces the vertical one, so a leap has the same lift whatever
    // the body was doing.
    body.setVelocity({body.velocity().x, static_cast<double>(jumpSpeed)});
    showOnly(jumpImage.get());
}

void JumpingSpider::update() {
    if (walkerHurt()) return;
    if (jumping) {
        walkStep();
        const double vy = body.velocity().y;
        if (!falling) {
            // A downward speed means the top of the arc is past. Landing is tested only from the
            // next update on, as the speed also nears zero at the top.
            if (vy > 0) {
                falling = true;
                showOnly(fallImage.get());
            }
        } else if (std::abs(vy) < kLanded) {
            showOnly(standImage.get());
            jumping = false;
            falling = false;
            waiting = true;
        }
        return;
    }
    const Player* player = game.levelManager->player.get();
    if (!waiting || !player) return;
    const double px = player->body.position().x;
    // Height does not count: 119 units along x starts a leap, exactly 120 does not.
    if (std::abs(body.position().x - px) >= kLeapDistance) return;
    walkLeft = px < body.position().x;
    container.scaleX = walkLeft ? 1 : -1;
    leap();
}

void JumpingSpider::takeHit(double X, bool Bomb) {
    Enemy::takeHit(X, Bomb);
    waiting = false;
    // Set after the base hit, so the hurt picture is the one left showing.
    showOnly(image.get());
}

void JumpingSpider::recover() {
    waiting = false;
    // Drops what is left of the push along x before the new leap.
    body.setVelocity({0, body.velocity().y});
    leap();
}

void JumpingSpider::hitWall() { walkerTurn(); }

void JumpingSpider::spawnParticle() {
    if (life_ > 0) return;
    game.particleManager->spawnDragonParticle(burstX(kDeathBurstX), burstY());
    // One roll settles both drops: 0.3 gives two hearts, 0.6 a bomb arrow along the hit direction
    // and a heart the other way, 0.8 two bomb arrows.
    n = random01();
    // Two drops to both sides; no quiver needed.
    const int x = burstX(kDropX);
    const int y = burstY();
    const int d = hitDirection_;
    if (n < 0.5) {
        dropHeart(x, y, d);
        dropHeart(x, y, -d);
    } else if (n < 0.75) {
        dropBombArrow(x, y, d);
        dropHeart(x, y, -d);
    } else {
        dropBombArrow(x, y, d);
        dropBombArrow(x, y, -d);
    }
}

} // namespace skarnel
