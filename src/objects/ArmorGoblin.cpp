/*
 * Supplies the pictures and death drops that AxeGoblin leaves open. life_ picks the armoured or
 * the bare set whenever one is needed, so no separate armour flag has to be kept in step.
 */
#include "objects/ArmorGoblin.hpp"

#include "code/Game.hpp"

namespace skarnel {

ArmorGoblin::ArmorGoblin(Game& G) : AxeGoblin(G, "armorGoblin", 4) {
    armorHurt = makeImage("goblinArmorHurt", kHurtAnchor);
    armor = makeClip("goblinArmorWalk", kWalkFps, kAnchor);
    skeleton = makeClip("goblinWalk", kWalkFps, kAnchor);
    image = makeImage("goblinDeath", kAnchor);
    attackImage = makeImage("goblinThrow", kAnchor);
    armorAttackImage = makeImage("goblinArmorThrow", kAnchor);
}

void ArmorGoblin::hideAll() {
    hide(attackImage.get());
    hide(armorAttackImage.get());
    hide(armorHurt.get());
    hide(image.get());
    stopClip(armor.get());
    stopClip(skeleton.get());
}

// Stops both clips, so it does not matter which one the life at the start of the walk had chosen.
void ArmorGoblin::takeStance() {
    stopClip(armor.get());
    stopClip(skeleton.get());
    show(armourOn() ? armorAttackImage.get() : attackImage.get());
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
        // The equality makes the armour burst once: from 4 life, single hits give 3 (nothing),
        // then 2 (burst), then 1 (nothing).
        deathDrop(kHeartBelow, kBombArrowBelow);
    } else if (life_ == kArmorAbove) {
        game.particleManager->spawnArmorParticle(burstX(kArmorBurstX), burstY(), d);
    }
}

} // namespace skarnel
