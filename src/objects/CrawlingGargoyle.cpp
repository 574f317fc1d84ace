/*
 * Switches between crawling and a flight that a hit sets off. takeHit() raises flying, and
 * update() then moves the body by hand: count runs up while it climbs and shoots, flyingDown turns
 * it round, and count runs back to 0, where crawling resumes. The clips follow the same switch, mc
 * on the ground and fly in the air.
 */
#include "objects/CrawlingGargoyle.hpp"

#include <cmath>
#include <numbers>

#include "code/Game.hpp"
#include "objects/Player.hpp"

namespace skarnel {

CrawlingGargoyle::CrawlingGargoyle(Game& G) : Enemy(G, 32, 42) {
    type = "crawlingGargoyle";
    maxLife = 12;
    speed_ = 1.5; // units per frame
    mc = makeClip("gargoyleCrawling", kFps, kAnchor);
    fly = makeClip("gargoyleFly", kFps, kAnchor);
}

CrawlingGargoyle::~CrawlingGargoyle() { game.gameClock.remove(*fly); }

void CrawlingGargoyle::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    waiting = false;
    flying = false;
    flyingDown = false;
    stopClip(fly.get());
    startClip(mc.get());
}

void CrawlingGargoyle::remove() {
    stopClip(mc.get());
    stopClip(fly.get());
    leaveRoom();
}

void CrawlingGargoyle::update() {
    // The crawl is a position step, so sideways velocity is dropped; the vertical part stays, or
    // gravity could not build up a fall.
    body.setVelocity({0, body.velocity().y});
    PhysicsVec p = body.position();
    if (!flying) {
        body.setGravityMass(1);
        p.x += (walkLeft ? -speed_ : speed_) * kCrawlFactor;
        body.setPosition(p);
        return;
    }
    body.setGravityMass(0);
    body.setVelocity({0, 0});
    if (!flyingDown) {
        ++count;
        p.y -= speed_ / 4;
        body.setPosition(p);
        // From a count of 0, shots leave at 60, 120 and 180; the climb ends at 181, after 181
        // steps of 0.375 units, about 68.
        if (count % kShotEvery == 0) shoot();
        if (count > kClimbFrames) flyingDown = true;
    } else {
        // It sinks at twice the climbing rate, 0.75 units a frame, so count falls by 2 to end near
        // the starting height: 181 reaches -1 after 91 frames.
        count -= 2;
        p.y += speed_ / 2;
        body.setPosition(p);
        if (count <= 0) {
            count = 0;
            flying = false;
            flyingDown = false;
            stopClip(fly.get());
            startClip(mc.get());
        }
    }
}

void CrawlingGargoyle::shoot() {
    const PhysicsVec p = body.position();
    const Player* player = game.levelManager->player.get();
    const PhysicsVec target =
        player ? player->body.position() : PhysicsVec{p.x + (walkLeft ? -1 : 1), p.y};
    const double side = walkLeft ? -1 : 1;
    // atan2 gives the direction from the target back to the aim point, and subtracting pi reverses
    // it. A target level with that point gives pi - pi = 0 on its right and 0 - pi = -pi on its
    // left.
    const double angle =
        -std::numbers::pi + std::atan2((p.y - kAimY) - target.y, (p.x + side * kAimX) - target.x);
    game.levelManager->spawnDragonShot(static_cast<int>(p.x + side * kMouthX),
                                       static_cast<int>(p.y) - kMouthY, angle);
}

void CrawlingGargoyle::hitWall() {
    PhysicsVec p = body.position();
    p.x += walkLeft ? speed_ : -speed_;
    walkLeft = !walkLeft;
    container.scaleX = walkLeft ? 1 : -1;
    body.setPosition(p);
}

void CrawlingGargoyle::takeHit(double X, bool Bomb) {
    if (X > body.position().x) {
        hitDirection_ = -1;
        container.scaleX = -1;
        walkLeft = false;
    } else {
        hitDirection_ = 1;
        container.scaleX = 1;
        walkLeft = true;
    }
    const int shotLevel = game.saveFile->shotLevel();
    life_ -= Bomb ? kBombDamage : shotLevel + 1;
    if (life_ > 0) {
        game.playSound("enemyHit");
    } else {
        game.playSound("enemyDie");
        dead = true;
    }
    // Runs after life_ and hitDirection_ are set: the first decides whether anything drops, the
    // second which way.
    spawnParticle();
    // A hit in flight leaves count alone, so it neither restarts the climb nor cuts it short.
    if (!flying) {
        stopClip(mc.get());
        startClip(fly.get());
        flying = true;
        flyingDown = false;
    }
}

void CrawlingGargoyle::spawnParticle() {
    ParticleManager& particles = *game.particleManager;
    const int x = static_cast<int>(body.position().x);
    const int y = static_cast<int>(body.position().y);
    particles.spawnDragonParticle(x, y);
    if (life_ > 0) return;
    particles.spawnDragonParticle(x - kSideBurst, y);
    particles.spawnDragonParticle(x + kSideBurst, y);
    n = random01();
    // No quiver needed.
    const int d = hitDirection_;
    const int dropX = burstX(kDropX);
    constexpr double kHeartAndBombBelow = 0.25;
    if (n < kHeartAndBombBelow) {
        dropHeart(dropX, y, d);
        dropBombArrow(dropX, y, -d);
    } else {
        dropHeart(dropX, y - kHeartRise, d);
        dropBombArrow(dropX, y, d);
        dropBombArrow(dropX, y, -d);
    }
}

} // namespace skarnel
