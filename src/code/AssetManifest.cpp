#include "code/AssetManifest.hpp"

#include "managers/LevelManager.hpp"
#include "managers/ParticleManager.hpp"

namespace skarnel::assetNames {

std::vector<std::string_view> textures() {
    std::vector<std::string_view> names = {kSplash};
    for (std::string_view stamp : LevelManager::stampTextureNames()) names.push_back(stamp);
    for (std::string_view particle : ParticleManager::textureNames()) names.push_back(particle);
    // The enemies and their shots.
    for (std::string_view enemy : {"walkerDeath", "evilKnightAttack", "goblinArmorHurt", "goblinDeath", "goblinThrow",
                                   "goblinArmorThrow", "slime5", "bigGoblinWalk3", "lizardHurt", "worgenHurt", "batFlying1",
                                   "evilKnightDagger", "axeGoblin"}) {
        names.push_back(enemy);
    }
    return names;
}

std::vector<std::string_view> texturePrefixes() {
    std::vector<std::string_view> names;
    // The enemies' clips.
    for (std::string_view enemy : {"walkerRaise", "armorRaise", "evilKnightRaise", "walkerWalk", "armorWalk",
                                   "evilKnightWalk", "goblinArmorWalk", "goblinWalk", "slime", "bigGoblinWalk",
                                   "lizardWalk", "worgenWalk", "batFlying"}) {
        names.push_back(enemy);
    }
    return names;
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
    return names;
}

} // namespace skarnel::assetNames
