/*
 * Alternates between a shut wait and an open attack, both timed by count in update. The shut phase
 * lasts more than attackRate frames and then on until the archer is level; the open phase fires at
 * attackWait and closes at attackRecover. Hits lower life_ without touching this cycle, and update
 * turns spent life into dead.
 */
#include "objects/WallBoss.hpp"

#include <cmath>

#include "code/Game.hpp"
#include "managers/ParticleManager.hpp"
#include "objects/Player.hpp"

namespace skarnel {

WallBoss::WallBoss(Game& G) : Enemy(G, 24, 52) {
    type = "wallBoss";
    maxLife = 8;
    attackRate = 120;
    attackWait = 37;
    attackRecover = 74;
    body.setMass(kMass);
    body.setGravityMass(0);
    image = std::make_unique<Image>(game.assets->texture("wallBossClosed"));
    image->readjustSize();
    image->smoothing = false;
    image->pivotX = image->width / 2 + kAnchor;
    image->pivotY = image->height / 2 + kAnchor;
    mc = std::make_unique<FrameAnimation>(game.assets->textures("wallBossOpen"), kOpenFps);
    mc->smoothing = false;
    mc->pivotX = mc->width / 2 + kAnchor;
    mc->pivotY = mc->height / 2 + kAnchor;
}

void WallBoss::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    shutUp(image.get());
}

void WallBoss::faceDirection(bool FaceLeft) {
    faceLeft = FaceLeft;
    container.scaleX = FaceLeft ? 1 : -1;
}

void WallBoss::remove() {
    // Removal can come while the head is open or shut, so both pictures are taken down.
    hide(image.get());
    stopClip(mc.get());
    leaveRoom();
}

void WallBoss::update() {
    if (life_ <= 0) dead = true; // the room takes it out right after this update
    // Fixed to its wall: nothing that bumps into it sets it drifting.
    body.setVelocity({0, 0});
    ++count;
    if (!attacking) {
        const Player* player = game.levelManager->player.get();
        // count keeps rising while nobody is level, so after a long wait the head opens on the
        // first frame the archer comes within range.
        if (count > attackRate && player &&
            std::abs(player->body.position().y - body.position().y) < kLevelWithin) {
            openUp(image.get());
        }
    } else {
        // Equality gives one fireball per opening. It needs count to restart on opening, as it is
        // already past 120 by then.
        if (count == attackWait) attack();
        if (count >= attackRecover) resume();
    }
}

void WallBoss::attack() {
    // Scale 1 faces left, so the sign is reversed: a turret at x = 200 facing left fires from 191
    // with direction -1.
    const int direction = static_cast<int>(-container.scaleX);
    const int x = static_cast<int>(body.position().x);
    const int y = static_cast<int>(body.position().y);
    game.levelManager->spawnFireball(x + static_cast<int>(kMouthAhead) * direction,
                                     y + static_cast<int>(kMouthBelow), direction);
}

void WallBoss::resume() { shutUp(image.get()); }

void WallBoss::takeHit(double X, bool Bomb) {
    const int shotLevel = game.saveFile->shotLevel();
    // From 8 life, level 0 arrows need eight hits and level 1 arrows four.
    life_ -= Bomb ? kBombDamage : shotLevel + 1;
    hitDirection_ = X > body.position().x ? 1 : -1;
    game.playSound(life_ > 0 ? "enemyHit" : "enemyDie");
    spawnParticle();
}

void WallBoss::spawnParticle() {
    const PhysicsVec p = body.position();
    const int x = static_cast<int>(p.x);
    const int above = static_cast<int>(p.y - kBurstApart);
    const int below = static_cast<int>(p.y + kBurstApart);
    ParticleManager& particles = *game.particleManager;
    // Each hit throws bursts both ways at two heights, whatever side it came from.
    particles.spawnWallBossParticle(x, above, 1);
    particles.spawnWallBossParticle(x, above, -1);
    particles.spawnWallBossParticle(x, below, 1);
    particles.spawnWallBossParticle(x, below, -1);
    if (life_ > 0) return;
    // A roll of 0.7 is past the heart bound but below 0.9, so it gives a bomb arrow; 0.95 gives
    // nothing.
    deathDrop(kHeartBelow, kBombArrowBelow);
}

} // namespace skarnel
