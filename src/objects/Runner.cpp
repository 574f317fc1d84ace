/*
 * Moves an enemy that walks until the archer is ahead of it and near, then runs. update sets the
 * speed from running and starts the run, a wall or a hit ends it, and recover may start it anew.
 * The walk clip, run clip and hurt picture take turns on the container, so a change between them
 * stops or hides the one before.
 */
#include "objects/Runner.hpp"

#include <cmath>

#include "code/Game.hpp"
#include "objects/Player.hpp"

namespace skarnel {

namespace {
constexpr double kBoxWidth = 16; ///< units
constexpr int kRecoverTime = 8;  ///< the hurt push lasts 9 frames
} // namespace

Runner::Runner(Game& G, std::string_view typeName, int life, double boxHeight,
               std::string_view clip, std::string_view hurt, Burst deathBurst)
    : Enemy(G, kBoxWidth, boxHeight), deathBurst_(deathBurst) {
    type = typeName;
    maxLife = life;
    recoverTime = kRecoverTime;
    image = makeImage(hurt, kAnchor);
    mc = makeClip(clip, kWalkFps, kAnchor);
    mcRun = makeClip(clip, kRunFps, kAnchor);
}

// Without a player it returns the runner's own x; both comparisons in towardPlayer are strict, so
// no run starts then.
double Runner::playerX() const {
    const Player* player = game.levelManager->player.get();
    return player ? player->body.position().x : body.position().x;
}

bool Runner::towardPlayer() const {
    const double x = body.position().x;
    return (walkLeft && x > playerX()) || (!walkLeft && x < playerX());
}

void Runner::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    running = false;
    waiting = false;
    hide(image.get());
    stopClip(mcRun.get());
    startClip(mc.get());
}

void Runner::remove() {
    hide(image.get());
    stopClip(mc.get());
    stopClip(mcRun.get());
    leaveRoom();
}

void Runner::update() {
    if (running) {
        speed_ = kRunSpeed;
    } else {
        speed_ = kWalkSpeed;
        if (towardPlayer() && std::abs(body.position().x - playerX()) < kRunDistance) {
            running = true;
            walkLeft = playerX() < body.position().x;
            container.scaleX = walkLeft ? 1 : -1;
            // While hurt the walk clip is off the container, so the hurt picture stays and recover
            // picks the clip.
            if (mc->parent() == &container) {
                stopClip(mc.get());
                startClip(mcRun.get());
            }
        }
    }
    if (!walkerHurt()) walkStep();
}

void Runner::takeHit(double X, bool Bomb) {
    Enemy::takeHit(X, Bomb);
    stopClip(mc.get());
    stopClip(mcRun.get());
    running = false;
    show(image.get());
}

void Runner::recover() {
    hide(image.get());
    stopClip(mc.get());
    stopClip(mcRun.get());
    // No distance test here: a runner facing the archer comes out of a hit running, even from
    // beyond kRunDistance.
    if (towardPlayer()) {
        running = true;
        startClip(mcRun.get());
    } else {
        startClip(mc.get());
    }
}

void Runner::hitWall() {
    walkerTurn();
    if (running) {
        running = false;
        stopClip(mcRun.get());
        // While hurt the hurt picture stays; the recovery shows the walk.
        if (hitDirection_ == 0) startClip(mc.get());
    }
}

void Runner::spawnParticle() {
    if (life_ > 0) return;
    (game.particleManager.get()->*deathBurst_)(burstX(kDeathBurstX), burstY(), hitDirection_);
    // Rolled before rollDrops, which chooses the drops by n.
    n = random01();
    rollDrops(burstX(kDropX), burstY(), hitDirection_);
}

} // namespace skarnel
