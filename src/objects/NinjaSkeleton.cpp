/*
 * Extends the riser with a dagger timer that counts only while it walks armoured and is not
 * waiting, and places each dagger ahead of it when an attack fires.
 */
#include "objects/NinjaSkeleton.hpp"

#include "code/Game.hpp"

namespace skarnel {

NinjaSkeleton::NinjaSkeleton(Game& G)
    : Riser(G, "ninjaSkeleton", 3, "evilKnightRaise", true, &ParticleManager::spawnNinjaParticle) {
    attackRate = 40;
    armorWalkMc = makeClip("evilKnightWalk", kWalkFps, kArmorAnchor);
    armorAttackImage = makeImage("evilKnightAttack", kArmorAnchor);
}

void NinjaSkeleton::add(Play& P, int X, int Y) {
    Riser::add(P, X - kPlaceLeft, Y);
    aCount = 0;
}

void NinjaSkeleton::update() {
    Enemy::update();
    if (state_ != ARMOR_WALK || waiting) return;
    ++count;
    // With attackRate 40 a throw starts on the 41st counted frame; after two throws the count must
    // pass longWait, 121 frames, before aCount clears and a fresh 41 begin.
    if (aCount < burstNum) {
        if (count > attackRate) {
            ++aCount;
            count = 0;
            changeState(ARMOR_ATTACK);
        }
    } else if (count > longWait) {
        aCount = 0;
        count = 0;
    }
}

void NinjaSkeleton::attack() {
    const PhysicsVec p = body.position();
    const double x = walkLeft ? p.x - kDaggerX : p.x + kDaggerX;
    game.levelManager->spawnSwordShot(static_cast<int>(x), static_cast<int>(p.y),
                                      static_cast<int>(container.scaleX));
}

void NinjaSkeleton::resume() { changeState(armored_ ? ARMOR_WALK : WALK); }

} // namespace skarnel
