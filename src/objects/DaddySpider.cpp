/*
 * Aims and fires from a fixed spot. update() holds the body still, turns the head toward the
 * archer and fires along the head's rotation; takeHit() lowers life_, and the next update() sets
 * dead from it.
 */
#include "objects/DaddySpider.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "code/Game.hpp"
#include "objects/Player.hpp"

namespace skarnel {

DaddySpider::DaddySpider(Game& G) : Enemy(G, 24, 24) {
    type = "daddySpider";
    maxLife = 3;
    body.setGravityMass(0);
    image = makeImage("daddyLegs", 0);
    image->scaleX = 1;
    image->x = -kLegsLeft;
    head = makeImage("daddyHead", 0);
    head->scaleX = 1;
    show(image.get());
    show(head.get());
}

void DaddySpider::add(Play& P, int X, int Y) { Enemy::add(P, X, Y + kPlaceBelow); }

void DaddySpider::remove() { leaveRoom(); }

void DaddySpider::update() {
    // It hangs still: nothing that bumps it (the archer landing on it) may set it drifting.
    body.setVelocity({0, 0});
    if (life_ <= 0) dead = true;
    const PhysicsVec p = body.position();
    const Player* player = game.levelManager->player.get();
    // With no player the target is one unit below, which gives atan2(-1, 0) = -pi/2 and a look of
    // 0, straight down.
    const PhysicsVec target = player ? player->body.position() : PhysicsVec{p.x, p.y + 1};
    const double look = std::numbers::pi / 2 + std::atan2(p.y - target.y, p.x - target.x);
    head->rotation = std::clamp(look, -kHeadTurn, kHeadTurn);
    ++count;
    if (count > kShotPeriod) {
        count = 0;
        // Head rotation 0 and shot angle pi/2 both point down, hence the added pi/2; the clamp
        // keeps shot angles between pi/4 and 3pi/4.
        game.levelManager->spawnGreenShot(static_cast<int>(p.x), static_cast<int>(p.y),
                                          head->rotation + std::numbers::pi / 2);
    }
}

void DaddySpider::takeHit(double X, bool Bomb) {
    const int shotLevel = game.saveFile->shotLevel();
    life_ -= Bomb ? kBombDamage : shotLevel + 1;
    hitDirection_ = X > body.position().x ? 1 : -1;
    game.playSound(life_ > 0 ? "enemyHit" : "enemyDie");
    // Needs the lowered life_: drops come only once it is 0 or less.
    spawnParticle();
}

void DaddySpider::spawnParticle() {
    const int x = static_cast<int>(body.position().x);
    game.particleManager->spawnPotParticle(x, static_cast<int>(body.position().y));
    if (life_ > 0) return;
    n = random01();
    // All from the spider's own place; no quiver needed.
    const int y = burstY();
    const int d = hitDirection_;
    // Shares of the draw: 30 percent a heart, 30 a bomb arrow, 20 both in opposite directions, 20
    // two bomb arrows.
    if (n < 0.3) {
        dropHeart(x, y, d);
    } else if (n < 0.6) {
        dropBombArrow(x, y, d);
    } else if (n < 0.8) {
        dropHeart(x, y, -d);
        dropBombArrow(x, y, d);
    } else {
        dropBombArrow(x, y, -d);
        dropBombArrow(x, y, d);
    }
}

} // namespace skarnel
