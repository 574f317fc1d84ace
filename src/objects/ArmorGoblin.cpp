#include "objects/ArmorGoblin.hpp"

#include "code/Game.hpp"

namespace skarnel {

ArmorGoblin::ArmorGoblin(Game& G) : Enemy(G, 16, 32) {
    type = "armorGoblin";
    maxLife = 4;
    attackRate = kThrowRate;
    armorHurt = makeImage("goblinArmorHurt", kHurtAnchor);
    armor = makeClip("goblinArmorWalk", kWalkFps, kAnchor);
    skeleton = makeClip("goblinWalk", kWalkFps, kAnchor);
    image = makeImage("goblinDeath", kAnchor);
    attackImage = makeImage("goblinThrow", kAnchor);
    armorAttackImage = makeImage("goblinArmorThrow", kAnchor);
}

void ArmorGoblin::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    hideAll();
    count = static_cast<int>(random01() * kThrowRate - 1);
    startClip(armor.get());
}

void ArmorGoblin::hideAll() {
    hide(attackImage.get());
    hide(armorAttackImage.get());
    hide(armorHurt.get());
    hide(image.get());
    stopClip(armor.get());
    stopClip(skeleton.get());
}

void ArmorGoblin::remove() {
    hideAll();
    leaveRoom();
}

void ArmorGoblin::update() {
    if (!walkerHurt()) {
        if (attacking)
            attackTiming();
        else
            walkStep();
    }
    if (!attacking && hitDirection_ == 0) {
        ++count;
        if (count > attackRate) {
            count = 0;
            attacking = true;
            stopClip(armor.get());
            stopClip(skeleton.get());
            show(armourOn() ? armorAttackImage.get() : attackImage.get());
        }
    }
}

void ArmorGoblin::attack() {
    game.playSound("axeThrow");
    const PhysicsVec p = body.position();
    const double x = walkLeft ? p.x + kAxeBehind : p.x - kAxeBehind;
    game.levelManager->spawnAxe(static_cast<int>(x), static_cast<int>(p.y - kAxeAbove),
                                static_cast<int>(container.scaleX));
}

void ArmorGoblin::resume() {
    attacking = false;
    hide(attackImage.get());
    hide(armorAttackImage.get());
    startClip(walkClip());
}

void ArmorGoblin::takeHit(double X, bool Bomb) {
    Enemy::takeHit(X, Bomb);
    hideAll();
    show(life_ == kArmorAbove + 1 ? armorHurt.get() : image.get());
}

void ArmorGoblin::recover() {
    hide(armorHurt.get());
    if (!armourOn()) hide(image.get());
    startClip(walkClip());
}

void ArmorGoblin::spawnParticle() {
    const int d = hitDirection_;
    if (life_ <= 0) {
        game.particleManager->spawnGoblinParticle(burstX(kDeathBurstX), burstY(), d);
        constexpr double kHeartBelow = 0.2;
        constexpr double kBombArrowBelow = 0.5;
        deathDrop(kHeartBelow, kBombArrowBelow);
    } else if (life_ == kArmorAbove) {
        game.particleManager->spawnArmorParticle(burstX(kArmorBurstX), burstY(), d);
    }
}

} // namespace skarnel
