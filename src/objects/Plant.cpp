/*
 * Runs a rooted enemy that waits, spits and wilts. An update takes one branch: the hurt steps
 * while hitDirection_ is set, else the attack timing, else the idle count that starts the next
 * attack; it then turns to face the player. Clips and the wilted picture are swapped by hand, so
 * the old one is hidden before the new one shows.
 */
#include "objects/Plant.hpp"

#include "code/Game.hpp"
#include "managers/ParticleManager.hpp"
#include "objects/Player.hpp"

namespace skarnel {

Plant::Plant(Game& G) : Enemy(G, 16, 32) {
    type = "plant";
    maxLife = 2;
    speed_ = 0;
    attackRate = kSpitRate;
    attackWait = 20;
    attackRecover = 47;
    mc = makeClip("enemyPlant", kIdleFps, kAnchor);
    mcAttack = makeClip("plantAttack", kAttackFps, kAnchor);
    image = makeImage("plantDead", kDeadAnchor);
}

void Plant::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    hideAll();
    startClip(mc.get());
}

void Plant::hideAll() {
    hide(image.get());
    stopClip(mcAttack.get());
    stopClip(mc.get());
}

void Plant::remove() {
    hideAll();
    leaveRoom();
}

void Plant::update() {
    if (hitDirection_ != 0) {
        hurtStep();
    } else if (attacking) {
        attackTiming();
    } else {
        // Rooted: nothing that bumps into it sets it sliding.
        body.setVelocity({0, body.velocity().y});
        ++count;
        if (count > attackRate) {
            count = 0;
            attacking = true;
            stopClip(mc.get());
            startClip(mcAttack.get());
        }
    }
    facePlayer();
}

void Plant::hurtStep() {
    const int d = hitDirection_;
    if (life_ <= 0) {
        // The lethal hit pushes it like any enemy (the base hurt phase), then it goes.
        hurtPhase();
        return;
    }
    // A hit it survives gives no push: hurtPhase is held back until hitCount_ passes recoverTime,
    // and until then the steps below just turn it and count.
    if (hitCount_ > recoverTime) {
        hurtPhase(); // recovers: the counters clear and recover() runs
        return;
    }
    walkLeft = d == 1;
    container.scaleX = d;
    ++hitCount_;
}

void Plant::facePlayer() {
    const Player* player = game.levelManager->player.get();
    // With no player, or one at the same x, it faces left, which is scale 1.
    if (player && player->body.position().x > body.position().x) {
        walkLeft = false;
        container.scaleX = -1;
    } else {
        walkLeft = true;
        container.scaleX = 1;
    }
}

void Plant::attack() {
    game.playSound("plantShoot");
    const PhysicsVec p = body.position();
    // Scale 1 faces left, so a plant at x 100 releases its seed at 82, and at 118 when turned
    // right.
    const double x = container.scaleX > 0 ? p.x - kSeedAhead : p.x + kSeedAhead;
    game.levelManager->spawnPlantShot(static_cast<int>(x), static_cast<int>(p.y - kSeedAbove),
                                      static_cast<int>(container.scaleX));
}

void Plant::resume() {
    attacking = false;
    stopClip(mcAttack.get());
    startClip(mc.get());
}

void Plant::takeHit(double X, bool Bomb) {
    Enemy::takeHit(X, Bomb);
    hideAll();
    show(image.get());
}

void Plant::recover() {
    hide(image.get());
    startClip(mc.get());
}

void Plant::spawnParticle() {
    // A hit that leaves life gives neither burst nor drop.
    if (life_ > 0) return;
    game.particleManager->spawnPlantParticle(burstX(kBurstAlong), burstY(), hitDirection_);
    deathDrop(kHeartBelow, kBombArrowBelow);
}

} // namespace skarnel
