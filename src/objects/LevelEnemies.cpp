// Level: the room's enemies and their shots, spawned from the enemy rows, stepped and
// returned each frame, and returned when the room goes.
#include <string>

#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "managers/ParticleManager.hpp"
#include "objects/AngledShot.hpp"
#include "objects/Axe.hpp"
#include "objects/Fireball.hpp"
#include "objects/Enemies.hpp"
#include "objects/AngledShot.hpp"
#include "objects/SpiderBoss.hpp"
#include "objects/Level.hpp"
#include "objects/PlantShot.hpp"
#include "objects/SwordShot.hpp"

namespace skarnel {

void Level::spawnEnemy(const HeldRow& row) {
    LevelManager& lm = *game.levelManager;
    const std::string_view t = row.type;
    if (t == "skeleton") lm.spawnSkeleton(row.x, row.y);
    else if (t == "armorSkeleton") lm.spawnArmorSkeleton(row.x, row.y);
    else if (t == "ninjaSkeleton") lm.spawnNinjaSkeleton(row.x, row.y);
    // The goblin, the plant and the wall turrets.
    else if (t == "goblin") lm.spawnGoblin(row.x, row.y);
    else if (t == "plant") lm.spawnPlant(row.x, row.y);
    else if (t == "wallBossLeft") lm.spawnWallBoss(row.x, row.y, false);
    else if (t == "wallBossRight") lm.spawnWallBoss(row.x, row.y, true);
    else if (t == "lizard") lm.spawnLizard(row.x, row.y);
    else if (t == "armorGoblin") lm.spawnArmorGoblin(row.x, row.y);
    else if (t == "worgen") lm.spawnWorgen(row.x, row.y);
    else if (t == "slime") lm.spawnSlime(row.x, row.y);
    else if (t == "bat") lm.spawnBat(row.x, row.y);
    else if (t == "bigGoblin") lm.spawnBigGoblin(row.x, row.y);
    else if (t == "daddySpider") lm.spawnDaddySpider(row.x, row.y);
    // The thread spiders.
    else if (t == "spider") lm.spawnSpider(row.x, row.y);
    else if (t == "greenSpider") lm.spawnGreenSpider(row.x, row.y);
    // The imps.
    else if (t == "impHorz") lm.spawnImp(row.x, row.y, true);
    else if (t == "impVert") lm.spawnImp(row.x, row.y, false);
    else if (t == "yellowImpHorz") lm.spawnYellowImp(row.x, row.y, true);
    else if (t == "yellowImpVert") lm.spawnYellowImp(row.x, row.y, false);
    else if (t == "jumpingSpider") lm.spawnJumpingSpider(row.x, row.y);
    else if (t == "pod") lm.spawnPod(row.x, row.y);
    else if (t == "crawlingGargoyle") lm.spawnCrawlingGargoyle(row.x, row.y);
    else if (t == "scorpion") lm.spawnScorpion(row.x, row.y);
    // The bosses (each spawn is its gate).
    else if (t == "spiderBoss") lm.spawnSpiderBoss(row.x, row.y);
    else if (t == "blackKnight") lm.spawnBlackKnight(row.x, row.y);
    // The dragon and the final boss (their spawns are their gates too).
    else if (t == "dragonBoss" || t == "dragon") lm.spawnDragon(row.x, row.y);
    else if (t == "blueWizard") lm.spawnBlueWizard(row.x, row.y);
    else skipRow("enemy", t);
}

void Level::joinEnemies() {
    // In the order of the combined list: skeletons, armoured skeletons, ninjas, ...,
    // lizards, armoured goblins, ..., worgens, slimes, bats, ..., big goblins.
    LevelManager& lm = *game.levelManager;
    enemies.clear();
    enemies.insert(enemies.end(), lm.skeletonArray.begin(), lm.skeletonArray.end());
    enemies.insert(enemies.end(), lm.armorSkeletonArray.begin(), lm.armorSkeletonArray.end());
    enemies.insert(enemies.end(), lm.ninjaSkeletonArray.begin(), lm.ninjaSkeletonArray.end());
    enemies.insert(enemies.end(), lm.goblinArray.begin(), lm.goblinArray.end());
    enemies.insert(enemies.end(), lm.plantArray.begin(), lm.plantArray.end());
    enemies.insert(enemies.end(), lm.wallBossArray.begin(), lm.wallBossArray.end());
    enemies.insert(enemies.end(), lm.spiderBossArray.begin(), lm.spiderBossArray.end());
    enemies.insert(enemies.end(), lm.lizardArray.begin(), lm.lizardArray.end());
    enemies.insert(enemies.end(), lm.armorGoblinArray.begin(), lm.armorGoblinArray.end());
    enemies.insert(enemies.end(), lm.spiderArray.begin(), lm.spiderArray.end()); // thread spiders
    enemies.insert(enemies.end(), lm.blueWizardArray.begin(), lm.blueWizardArray.end());
    enemies.insert(enemies.end(), lm.impArray.begin(), lm.impArray.end());             // imps
    enemies.insert(enemies.end(), lm.yellowImpArray.begin(), lm.yellowImpArray.end()); // imps
    enemies.insert(enemies.end(), lm.dragonArray.begin(), lm.dragonArray.end());
    enemies.insert(enemies.end(), lm.greenSpiderArray.begin(), lm.greenSpiderArray.end()); // thread spiders
    enemies.insert(enemies.end(), lm.daddySpiderArray.begin(), lm.daddySpiderArray.end());
    enemies.insert(enemies.end(), lm.worgenArray.begin(), lm.worgenArray.end());
    enemies.insert(enemies.end(), lm.slimeArray.begin(), lm.slimeArray.end());
    enemies.insert(enemies.end(), lm.batArray.begin(), lm.batArray.end());
    enemies.insert(enemies.end(), lm.jumpingSpiderArray.begin(), lm.jumpingSpiderArray.end());
    enemies.insert(enemies.end(), lm.podArray.begin(), lm.podArray.end());
    enemies.insert(enemies.end(), lm.bigGoblinArray.begin(), lm.bigGoblinArray.end());
    enemies.insert(enemies.end(), lm.crawlingGargoyleArray.begin(), lm.crawlingGargoyleArray.end());
    enemies.insert(enemies.end(), lm.scorpionArray.begin(), lm.scorpionArray.end());
    enemies.insert(enemies.end(), lm.blackKnightArray.begin(), lm.blackKnightArray.end());
}

void Level::destroyEnemy(Enemy& enemy) {
    LevelManager& lm = *game.levelManager;
    const std::string& t = enemy.type;
    if (t == "skeleton") lm.destroySkeleton(static_cast<Skeleton*>(&enemy));
    else if (t == "armorSkeleton") lm.destroyArmorSkeleton(static_cast<ArmorSkeleton*>(&enemy));
    else if (t == "ninjaSkeleton") lm.destroyNinjaSkeleton(static_cast<NinjaSkeleton*>(&enemy));
    // The goblin, the plant and the wall turrets.
    else if (t == "goblin") lm.destroyGoblin(static_cast<Goblin*>(&enemy));
    else if (t == "plant") lm.destroyPlant(static_cast<Plant*>(&enemy));
    else if (t == "wallBoss") lm.destroyWallBoss(static_cast<WallBoss*>(&enemy));
    else if (t == "lizard") lm.destroyLizard(static_cast<Lizard*>(&enemy));
    else if (t == "armorGoblin") lm.destroyArmorGoblin(static_cast<ArmorGoblin*>(&enemy));
    else if (t == "worgen") lm.destroyWorgen(static_cast<Worgen*>(&enemy));
    else if (t == "slime") lm.destroySlime(static_cast<Slime*>(&enemy));
    else if (t == "bat") lm.destroyBat(static_cast<Bat*>(&enemy));
    else if (t == "bigGoblin") lm.destroyBigGoblin(static_cast<BigGoblin*>(&enemy));
    else if (t == "daddySpider") lm.destroyDaddySpider(static_cast<DaddySpider*>(&enemy));
    // The thread spiders.
    else if (t == "spider") lm.destroySpider(static_cast<Spider*>(&enemy));
    else if (t == "greenSpider") lm.destroyGreenSpider(static_cast<GreenSpider*>(&enemy));
    // The imps.
    else if (t == "imp") lm.destroyImp(static_cast<Imp*>(&enemy));
    else if (t == "yellowImp") lm.destroyYellowImp(static_cast<YellowImp*>(&enemy));
    else if (t == "jumpingSpider") lm.destroyJumpingSpider(static_cast<JumpingSpider*>(&enemy));
    else if (t == "pod") lm.destroyPod(static_cast<Pod*>(&enemy));
    else if (t == "crawlingGargoyle") lm.destroyCrawlingGargoyle(static_cast<CrawlingGargoyle*>(&enemy));
    else if (t == "scorpion") lm.destroyScorpion(static_cast<Scorpion*>(&enemy));
    else if (t == "spiderBoss") lm.destroySpiderBoss(static_cast<SpiderBoss*>(&enemy));
    else if (t == "blackKnight") lm.destroyBlackKnight(static_cast<BlackKnight*>(&enemy));
    // The dragon and the final boss.
    else if (t == "dragon") lm.destroyDragon(static_cast<Dragon*>(&enemy));
    else if (t == "blueWizard") lm.destroyBlueWizard(static_cast<BlueWizard*>(&enemy));
}

void Level::updateEnemies() {
    // A copy: returning an enemy changes its live list, not this walk.
    joinEnemies();
    for (Enemy* enemy : enemies) {
        enemy->update();
        if (enemy->dead) destroyEnemy(*enemy);
    }
}

void Level::updateAxes() {
    // Axes fly by physics alone; a finished one leaves a white burst.
    LevelManager& lm = *game.levelManager;
    for (std::size_t i = lm.axeArray.size(); i-- > 0;) {
        Axe* axe = lm.axeArray[i];
        if (!axe->dead) continue;
        const PhysicsVec at = axe->body.position();
        game.particleManager->spawnShotWhiteParticle(static_cast<int>(at.x), static_cast<int>(at.y));
        lm.destroyAxe(axe);
    }
}

void Level::updateEnemyShots() {
    // The fireballs first, then the plant shots, then the sword, dragon, pod and green shots.
    LevelManager& lm = *game.levelManager;
    updateAngledShots(lm.fireballArray, [&](Fireball* s) { lm.destroyFireball(s); });
    updateAngledShots(lm.plantShotArray, [&](PlantShot* s) { lm.destroyPlantShot(s); });
    for (std::size_t i = lm.swordShotArray.size(); i-- > 0;) {
        SwordShot* shot = lm.swordShotArray[i];
        shot->update();
        if (!shot->dead) continue;
        const PhysicsVec at = shot->body.position();
        game.particleManager->spawnShotWhiteParticle(static_cast<int>(at.x), static_cast<int>(at.y));
        lm.destroySwordShot(shot);
    }
    updateAngledShots(lm.dragonShotArray, [&](DragonShot* s) { lm.destroyDragonShot(s); });
    updateAngledShots(lm.podShotArray, [&](PodShot* s) { lm.destroyPodShot(s); });
    updateAngledShots(lm.greenShotArray, [&](GreenShot* s) { lm.destroyGreenShot(s); });
}

template <class Shot, class Destroy>
void Level::updateAngledShots(std::vector<Shot*>& live, Destroy destroy) {
    // Walked from the last to the first; a finished shot leaves a burst where it ended.
    for (std::size_t i = live.size(); i-- > 0;) {
        Shot* shot = live[i];
        shot->update();
        if (!shot->dead) continue;
        const PhysicsVec at = shot->body.position();
        game.particleManager->spawnShotParticle(static_cast<int>(at.x), static_cast<int>(at.y));
        destroy(shot);
    }
}

void Level::removeEnemies() {
    joinEnemies();
    for (std::size_t i = enemies.size(); i-- > 0;) destroyEnemy(*enemies[i]);
    enemies.clear();
}

void Level::removeEnemyShots() {
    LevelManager& lm = *game.levelManager;
    while (!lm.fireballArray.empty()) lm.destroyFireball(lm.fireballArray.back());
    while (!lm.plantShotArray.empty()) lm.destroyPlantShot(lm.plantShotArray.back());
    while (!lm.swordShotArray.empty()) lm.destroySwordShot(lm.swordShotArray.back());
    while (!lm.dragonShotArray.empty()) lm.destroyDragonShot(lm.dragonShotArray.back());
    while (!lm.podShotArray.empty()) lm.destroyPodShot(lm.podShotArray.back());
    while (!lm.greenShotArray.empty()) lm.destroyGreenShot(lm.greenShotArray.back());
}

} // namespace skarnel
