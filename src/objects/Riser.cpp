/*
 * Runs an enemy through hiding, rising, walking and being hurt, with armour as a second set of
 * hurt and walk states. add hides it and activate brings it up, while takeHit decides whether the
 * armour holds and recover picks the walk to match.
 */
#include "objects/Riser.hpp"

#include "code/Game.hpp"
#include "states/Play.hpp"

namespace skarnel {

Riser::Riser(Game& G, std::string_view typeName, int life, std::string_view riseTexture,
             bool armored, Burst armourBurst)
    : Enemy(G, kBox, kBoxHeight), startsArmored_(armored), armourBurst_(armourBurst) {
    type = typeName;
    maxLife = life;
    riseMc = makeClip(riseTexture, kRiseFps, kAnchor);
    walkMc = makeClip("walkerWalk", kWalkFps, kAnchor);
    hurtImage = makeImage("walkerDeath", kAnchor);
}

void Riser::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    canHit = false;
    waiting = true;
    // A pooled riser may have lost its armour in an earlier life, so it is put back here.
    armored_ = startsArmored_;
}

void Riser::takeHit(double X, bool Bomb) {
    // Only a bomb blast reaches a hidden riser: it is out of hiding at once, so that its
    // hurt phase runs where it lies.
    if (waiting) {
        waiting = false;
        canHit = true;
    }
    Enemy::takeHit(X, Bomb);
    // From 3 life a one-point hit leaves 2 and strips the armour; from 4 it would leave 3 and keep
    // it.
    if (armored_ && life_ < 3) armored_ = false;
    changeState(armored_ ? ARMOR_HURT : HURT);
}

void Riser::activate() {
    Enemy::activate();
    changeState(RISE);
    game.particleManager->spawnDirtParticle(static_cast<int>(body.position().x),
                                            static_cast<int>(body.position().y + kDirtBelow));
}

void Riser::recover() { changeState(armored_ ? ARMOR_WALK : WALK); }

void Riser::spawnParticle() {
    ParticleManager& particles = *game.particleManager;
    const int d = hitDirection_;
    // Tests startsArmored_, which stays fixed, because takeHit clears armored_. A hit from 3 life
    // straight to 1 shows no armour burst.
    if (startsArmored_ && armourBurst_ && life_ == 2) {
        (particles.*armourBurst_)(burstX(kArmorBurstX), burstY(), d);
    } else if (life_ <= 0) {
        particles.spawnBoneParticle(burstX(kDeathBurstX), burstY(), d);
        deathDrop(kHeartBelow, kBombArrowBelow);
    }
}

} // namespace skarnel
