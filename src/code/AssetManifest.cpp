#include "code/AssetManifest.hpp"

#include "managers/LevelManager.hpp"

namespace skarnel::assetNames {

std::vector<std::string_view> textures() {
    std::vector<std::string_view> names = {
        kSplash,
        // The screens outside play and their boxes.
        "button", "titleSkar", "titleNel", "titleNelImage", "virtualButtonArrow",
        "virtualButtonAttack", "virtualButtonBomb", "pause", "slider", "sliderButton",
        "facebookSkar", "twitterSkar", "bigBox",
        // The menu backdrop.
        "skyBakcgroundBlue", "skyBackgroundTile", "tent", "treeOfLife"};
    for (std::string_view stamp : LevelManager::stampTextureNames()) names.push_back(stamp);
    return names;
}

std::vector<std::string_view> texturePrefixes() { return {}; }

std::vector<std::string_view> sounds() {
    return {"button",   "jump",     "playerShot2", "playerHit", "playerDeath",
            "warning",  "smallHeart", "heartChest", "shardChest", "enemyHit",
            "enemyDie", "potHit",   "axeThrow",    "plantShoot", "dragonShot"};
}

std::vector<std::string_view> music() { return {kMusic}; }

std::vector<std::string_view> fonts() { return {kTitleFont, kLabelFont}; }

std::vector<std::string_view> xmlDocuments() { return {kLevels}; }

} // namespace skarnel::assetNames
