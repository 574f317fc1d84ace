/*
 * Moves a flyer by setting its position each frame, so physics velocity plays no part in its
 * patrol. The update first puts it back on its line, then either counts down a freeze or takes a
 * step, and last may fire. The freeze and the fire timer share one counter, which a hit sets back
 * to 0. Both imps run this code and differ just in their Kind values.
 */
#include "objects/Imp.hpp"

#include <cmath>

#include "code/Game.hpp"
#include "managers/ParticleManager.hpp"
#include "objects/Player.hpp"

namespace skarnel {

namespace {

constexpr double kHitBox = 30;    // units, square
constexpr double kClipOffset = 5; // units the flying clip's pivot sits past its centre

} // namespace

FlyingImp::FlyingImp(Game& G, const Kind& kind) : Enemy(G, kHitBox, kHitBox), kind_(kind) {
    type = kind.type;
    maxLife = 2;
    // Without gravity the imp holds its height between updates.
    body.setGravityMass(0);
    mc = std::make_unique<FrameAnimation>(game.assets->textures(kind.flyPrefix), kFlyFps);
    mc->smoothing = false;
    mc->pivotX = mc->width * 0.5 + kClipOffset;
    mc->pivotY = mc->height * 0.5 + kClipOffset;
    mc->scaleX = -1;
    image = std::make_unique<Image>(game.assets->texture(kind.hurtTexture));
    image->readjustSize();
    image->smoothing = false;
    image->pivotX = image->width / 2;
    image->pivotY = image->height / 2;
    image->scaleX = -1;
}

void FlyingImp::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    hurt = false;
    speed_ = 1;
    // Read after the base add, which has placed the body by then.
    home_ = body.position();
    hide(image.get());
    startClip(mc.get());
}

void FlyingImp::remove() {
    hide(image.get());
    stopClip(mc.get());
    leaveRoom();
}

void FlyingImp::update() {
    // A shove never carries an imp off its patrol line: no drift, and the other axis stays.
    body.setVelocity({0, 0});
    PhysicsVec line = body.position();
    if (horz)
        line.y = home_.y;
    else
        line.x = home_.x;
    body.setPosition(line);
    if (hurt) {
        // The count goes from 1 to 13 and the 13th update ends the freeze; the imp takes its next
        // step one update later.
        if (++count > kFreezeTime) {
            count = 0;
            hurt = false;
            recover();
        }
    } else {
        PhysicsVec p = body.position();
        if (horz) {
            p.x += walkLeft ? -speed_ : speed_;
            container.scaleX = walkLeft ? 1 : -1;
        } else {
            // On an upright patrol walkLeft means up, since y grows downward.
            p.y += walkLeft ? -speed_ : speed_;
        }
        body.setPosition(p);
    }
    // An upright patrol has no heading of its own along x, so the imp faces the archer; without
    // one it keeps its last facing.
    if (!horz) {
        const Player* player = game.levelManager->player.get();
        if (player) container.scaleX = player->body.position().x > body.position().x ? -1 : 1;
    }
    if (kind_.fires && !hurt) {
        // A hit delays the next shot: the 13th update after it ends the freeze and counts 1, so
        // the fireball comes in the 133rd.
        if (++count > kFireRate) {
            count = 0;
            const PhysicsVec p = body.position();
            // The scale is 1 facing left, so the sign is turned: at x 100 facing left, facing is
            // -1 and the fireball starts at 86.
            const int facing = static_cast<int>(-container.scaleX);
            game.levelManager->spawnFireball(static_cast<int>(p.x + kFireAhead * facing),
                                             static_cast<int>(p.y - kFireRise), facing);
        }
    }
}

void FlyingImp::takeHit(double X, bool Bomb) {
    const int shotLevel = game.saveFile->shotLevel();
    // An arrow takes 1 at shotLevel 0 and 2 at level 1, so with fire arrows one hit uses up both
    // points of life.
    life_ -= Bomb ? kBombDamage : shotLevel + 1;
    hitDirection_ = X > body.position().x ? -1 : 1;
    hurt = true;
    count = 0;
    game.playSound("enemyHit");
    if (life_ < 1) {
        // Death skips the freeze and the hurt picture; the flag leaves the return to the pool to a
        // later step.
        dead = true;
        spawnParticle();
        return;
    }
    stopClip(mc.get());
    show(image.get());
}

void FlyingImp::recover() {
    hide(image.get());
    startClip(mc.get());
}

void FlyingImp::spawnParticle() {
    const PhysicsVec p = body.position();
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    if (kind_.yellowBurst)
        game.particleManager->spawnYellowImpParticle(x, y);
    else
        game.particleManager->spawnImpParticle(x, y);
    if (life_ > 0) return;
    deathDrop(kind_.heartBound, kind_.bombBound);
}

namespace {
// The last two values bound the drop roll: 0.3 picks a bomb arrow for both kinds, 0.5 only for the
// yellow imp.
const FlyingImp::Kind kImpKind{"imp", "impFlying", "impHurt", false, false, 0.1, 0.4};
const FlyingImp::Kind kYellowImpKind{
    "yellowImp", "yellowImpFlying", "yellowImpHurt", true, true, 0.2, 0.8};
} // namespace

Imp::Imp(Game& G) : FlyingImp(G, kImpKind) {}
YellowImp::YellowImp(Game& G) : FlyingImp(G, kYellowImpKind) {}

} // namespace skarnel
