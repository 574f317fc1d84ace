#include "code/AssetManifest.hpp"

#include "graphics/DoodadTable.hpp"
#include "managers/LevelManager.hpp"
#include "managers/ParticleManager.hpp"
#include "platform/AssetStore.hpp"

namespace skarnel::assetNames {

std::vector<std::string_view> textures() {
    std::vector<std::string_view> names = {
        kSplash,
        // The screens outside play and their boxes.
        "button", "titleSkar", "titleNel", "titleNelImage", "virtualButtonArrow",
        "virtualButtonAttack", "virtualButtonBomb", "virtualButtonArrowDown", "virtualButtonAttackDown",
        "virtualButtonBombDown", "virtualButtonBombRed", "pause", "slider", "sliderButton",
        "facebookSkar", "twitterSkar", "bigBox",
        // The boxes of the play screen: the pause box with its map and the dialogue banner.
        "skullIcon", "heart", "halfHeart", "heartEmpty", "textBanner", "iconArcher",
        "iconYellowKnight", "icon3", "icon1",
        // The menu backdrop.
        "skyBakcgroundBlue", "skyBackgroundTile", "tent", "treeOfLife"};
    for (std::string_view stamp : LevelManager::stampTextureNames()) names.push_back(stamp);
    for (std::string_view particle : ParticleManager::textureNames()) names.push_back(particle);
    for (std::string_view doodad : doodadTextureNames()) names.push_back(doodad);
    // The pickups, chests and their prizes, the switches and blocks, the pot and the stone.
    for (std::string_view item : {"smallHeart", "arrowBomb", "chestClosed", "chestOpen", "halfHeart", "quiver",
                                  "boots1", "arrowFire", "blueBlockButton", "blueBlock", "blueBlockOutline",
                                  "breakableBrick", "pot1", "dragonStone", "dragonStoneStand"}) {
        names.push_back(item);
    }
    names.push_back("smallFireParticle"); // the fire arrow's flames
    // The enemies and their shots.
    for (std::string_view enemy : {"walkerDeath", "evilKnightAttack", "goblinArmorHurt", "goblinDeath", "goblinThrow",
                                   "goblinArmorThrow", "slime5", "bigGoblinWalk3", "lizardHurt", "worgenHurt", "batFlying1",
                                   "evilKnightDagger", "axeGoblin"}) {
        names.push_back(enemy);
    }
    // The stationary shooters, the jumpers and crawlers and their shots.
    for (std::string_view enemy : {"podAnimation1", "daddyLegs", "daddyHead", "jumpingSpiderStand",
                                   "jumpingSpiderJump1", "jumpingSpiderJump2", "jumpingSpiderJump3", "fireParticle",
                                   "daddyShot", "podShot", "scorpionWalk4", "scorpionAttackUp16", "scorpionDeath"}) {
        names.push_back(enemy);
    }
    // The thread spiders, the imps and their fireball.
    for (std::string_view minion : {"spiderStanding", "spiderHurt", "spiderWalk1", "spiderWalk2", "greenSpiderHurt",
                                    "greenSpiderWalk1", "greenSpiderWalk2", "impFlying1", "impFlying2", "impHurt",
                                    "yellowImpFlying1", "yellowImpFlying2", "yellowImpHurt", "projectile1", "projectile2"}) {
        names.push_back(minion);
    }
    // The plant, its seed and the wall turret.
    for (std::string_view enemy : {"plantDead", "plantShot", "wallBossClosed"}) names.push_back(enemy);
    // The bosses.
    for (std::string_view boss : {"spiderBossStanding", "spiderBossDeath", "spiderBossHead", "yellowWalk1",
                                  "yellowAttack1", "yellowAttack2", "yellowJump", "yellowDownThrust", "yellowHurt",
                                  "yellowDeath"}) {
        names.push_back(boss);
    }
    // The dragon and the final boss.
    for (std::string_view boss : {"dragonWalk1", "dragonAttack", "dragonHurt", "blueWizardStand",
                                  "blueWizardWindUp", "blueWizardAttack", "blueWizardJump", "blueWizardFloatAttack",
                                  "blueWizardFall", "blueWizardDownThrust", "blueWizardHurt", "blueWizardDeath"}) {
        names.push_back(boss);
    }
    return names;
}

std::vector<std::string_view> texturePrefixes() {
    std::vector<std::string_view> prefixes = {"dragonFly"}; // the dragon stone's flying dragon
    for (std::string_view frames : doodadFramePrefixes()) prefixes.push_back(frames);
    // The enemies' clips.
    for (std::string_view enemy : {"walkerRaise", "armorRaise", "evilKnightRaise", "walkerWalk", "armorWalk",
                                   "evilKnightWalk", "goblinArmorWalk", "goblinWalk", "slime", "bigGoblinWalk",
                                   "lizardWalk", "worgenWalk", "batFlying"}) {
        prefixes.push_back(enemy);
    }
    for (std::string_view enemy : {"podAnimation", "gargoyleCrawling", "gargoyleFly", "scorpionWalk",
                                   "scorpionAttackUp", "scorpionAttackDown", "scorpionCharge"}) prefixes.push_back(enemy);
    for (std::string_view enemy : {"enemyPlant", "plantAttack", "wallBossOpen"}) prefixes.push_back(enemy);
    // The bosses' clips.
    for (std::string_view boss : {"spiderBossFrame", "yellowWalk"}) prefixes.push_back(boss);
    // The dragon's and the final boss's clips.
    for (std::string_view boss : {"dragonWalk", "dragonBossFly"}) prefixes.push_back(boss);
    return prefixes;
}

std::vector<std::string_view> sounds() {
    return {"button",   "jump",     "playerShot2", "playerHit", "playerDeath",
            "warning",  "smallHeart", "heartChest", "shardChest", "enemyHit",
            "enemyDie", "potHit",   "axeThrow",    "plantShoot", "dragonShot"};
}

std::vector<std::string_view> music() { return {kMusic}; }

std::vector<std::string_view> fonts() { return {kTitleFont, kLabelFont}; }

std::vector<std::string_view> xmlDocuments() {
    std::vector<std::string_view> names = {kLevels};
    for (std::string_view config : ParticleManager::configNames()) names.push_back(config);
    names.push_back("fireArrowParticle");
    return names;
}

void noteMissing(AssetStore& store) {
    for (auto n : textures()) {
        if (!store.hasTexture(n)) store.noteMissing("texture", n);
    }
    for (auto n : texturePrefixes()) {
        if (!store.hasTexturePrefix(n)) store.noteMissing("texture prefix", n);
    }
    for (auto n : sounds()) {
        if (!store.hasSound(n)) store.noteMissing("sound", n);
    }
    for (auto n : music()) {
        if (!store.hasMusic(n)) store.noteMissing("music", n);
    }
    for (auto n : fonts()) {
        if (!store.hasFont(n)) store.noteMissing("font", n);
    }
    for (auto n : xmlDocuments()) {
        if (!store.hasXml(n)) store.noteMissing("xml", n);
    }
}

} // namespace skarnel::assetNames
