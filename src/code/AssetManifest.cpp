/*
 * Builds the name lists from two sources: literals written here, and the tables that the level,
 * particle, doodad and pooled-kind code provide. A name added to one of those tables reaches the
 * check without a change here, while a literal has to be kept in step by hand. noteMissing
 * rebuilds each list and asks the store about its entries. The lists hold string_views, so the
 * text behind them must outlive the returned vectors.
 */
#include "code/AssetManifest.hpp"

#include "graphics/DoodadTable.hpp"
#include "managers/LevelManager.hpp"
#include "managers/ParticleManager.hpp"
#include "managers/PooledKinds.hpp"
#include "platform/AssetStore.hpp"

namespace skarnel::assetNames {

std::vector<std::string_view> textures() {
    std::vector<std::string_view> names = {
        kSplash,
        // The screens outside play and their boxes.
        "button", "titleSkar", "titleNel", "titleNelImage", "virtualButtonArrow",
        "virtualButtonAttack", "virtualButtonBomb", "virtualButtonArrowDown",
        "virtualButtonAttackDown", "virtualButtonBombDown", "virtualButtonBombRed", "pause",
        "slider", "sliderButton", "facebookSkar", "twitterSkar", "bigBox",
        // The boxes of the play screen: the pause box with its map and the dialogue banner.
        "skullIcon", "heart", "halfHeart", "heartEmpty", "textBanner", "iconArcher",
        "iconYellowKnight", "icon3", "icon1",
        // The menu backdrop.
        "skyBakcgroundBlue", "skyBackgroundTile", "tent", "treeOfLife"};
    for (std::string_view stamp : LevelManager::stampTextureNames())
        names.push_back(stamp);
    for (std::string_view particle : ParticleManager::textureNames())
        names.push_back(particle);
    for (std::string_view doodad : doodadTextureNames())
        names.push_back(doodad);
    // Every pooled kind's own textures (shared ones repeat).
    for (const kinds::Kind& kind : kinds::kAll)
        names.insert(names.end(), kind.textures.begin(), kind.textures.end());
    return names;
}

std::vector<std::string_view> texturePrefixes() {
    // Starts from the doodad prefixes and appends those of each pooled kind; a kind without
    // prefixes adds nothing.
    std::vector<std::string_view> prefixes = doodadFramePrefixes();
    for (const kinds::Kind& kind : kinds::kAll)
        prefixes.insert(prefixes.end(), kind.prefixes.begin(), kind.prefixes.end());
    return prefixes;
}

// Game::playSound accepts any name, so a new effect has to be entered here by hand for its absence
// to be noticed.
std::vector<std::string_view> sounds() {
    return {"button",   "jump",       "playerShot2", "playerHit",  "playerDeath",
            "warning",  "smallHeart", "heartChest",  "shardChest", "enemyHit",
            "enemyDie", "potHit",     "axeThrow",    "plantShoot", "dragonShot"};
}

// The same constant that Game::startMusic plays, so the check and the playback cannot drift apart.
std::vector<std::string_view> music() { return {kMusic}; }

std::vector<std::string_view> fonts() { return {kTitleFont, kLabelFont}; }

std::vector<std::string_view> xmlDocuments() {
    std::vector<std::string_view> names = {kLevels};
    for (std::string_view config : ParticleManager::configNames())
        names.push_back(config);
    names.push_back("fireArrowParticle");
    return names;
}

// Goes on after a missing name, so one call reports every gap. Repeats are not filtered: a missing
// texture shared by two pooled kinds is passed to the store twice.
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
