// LevelManager: the pools of the enemies and of their shots, with their spawn and destroy
// operations.
#include <algorithm>

#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "managers/LivePools.hpp"
#include "objects/AngledShot.hpp"
#include "objects/Axe.hpp"
#include "objects/Enemies.hpp"
#include "objects/SwordShot.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

// Sets up the pools of the enemies and their shots and gives each kind a thin pair of operations:
// spawn lends an object, places it in the current play screen and lists it, and destroy takes it
// off the list and hands it back. The pools have to be built first, because the operations
// dereference them unchecked. The play pointer, shared by the spawns, decides whether anything is
// placed. Only the scorpion's spawn also consults the save file.
constexpr std::size_t kArmorGoblinPoolSize = 10;
constexpr std::size_t kNinjaSkeletonPoolSize = 15;
constexpr std::size_t kArmorSkeletonPoolSize = 15;
constexpr std::size_t kSkeletonPoolSize = 20;
constexpr std::size_t kLizardPoolSize = 15;
constexpr std::size_t kWorgenPoolSize = 15;
constexpr std::size_t kSlimePoolSize = 15;
constexpr std::size_t kBatPoolSize = 25;
constexpr std::size_t kBigGoblinPoolSize = 5;
// A pool's size caps how many of its kind can be live at once. With 50 of these shots in the room,
// the next spawn places nothing until one is destroyed, so a shot is lost rather than allocated in
// mid-play.
constexpr std::size_t kDragonShotPoolSize = 50;
constexpr std::size_t kPodShotPoolSize = 50;
constexpr std::size_t kGreenShotPoolSize = 50;
constexpr std::size_t kDaddySpiderPoolSize = 15;
constexpr std::size_t kJumpingSpiderPoolSize = 15;
constexpr std::size_t kPodPoolSize = 5;
constexpr std::size_t kCrawlingGargoylePoolSize = 5;
// With a single object, a second scorpion asked for while the first is live is not placed.
constexpr std::size_t kScorpionPoolSize = 1;

} // namespace

void LevelManager::buildEnemyPools() {
    // The axe and sword shot pools are only measured here, not made. Both must already exist when
    // this method starts, or these two lines dereference a null pointer. Reserving by the pool's
    // own size keeps the lists right if that size changes.
    axeArray.reserve(axePool->size());
    swordShotArray.reserve(swordShotPool->size());
    // The helper calls stand between the makePool lines so that construction follows the row
    // numbers, 20 to 44 without a gap. A kind added or moved here should keep its place in that
    // sequence.
    buildPlantAndGoblinPools();                                                   // rows 20, 21
    livepools::makePool(game, armorGoblinPool, armorGoblinArray, kArmorGoblinPoolSize);     // row 22
    livepools::makePool(game, ninjaSkeletonPool, ninjaSkeletonArray, kNinjaSkeletonPoolSize); // row 23
    livepools::makePool(game, armorSkeletonPool, armorSkeletonArray, kArmorSkeletonPoolSize); // row 24
    livepools::makePool(game, skeletonPool, skeletonArray, kSkeletonPoolSize);               // row 25
    buildWallBossPool();                                                          // row 26
    buildSpiderBossPool();                                                        // row 27
    livepools::makePool(game, lizardPool, lizardArray, kLizardPoolSize);                     // row 28
    buildThreadSpiderPools();                                                     // rows 29, 30
    livepools::makePool(game, daddySpiderPool, daddySpiderArray, kDaddySpiderPoolSize);       // row 31
    buildBlueWizardPool();                                                        // row 32
    buildImpPools();                                                              // rows 33, 34
    buildDragonPool();                                                            // row 35
    livepools::makePool(game, worgenPool, worgenArray, kWorgenPoolSize);                     // row 36
    livepools::makePool(game, slimePool, slimeArray, kSlimePoolSize);                        // row 37
    livepools::makePool(game, batPool, batArray, kBatPoolSize);                              // row 38
    livepools::makePool(game, jumpingSpiderPool, jumpingSpiderArray, kJumpingSpiderPoolSize); // row 39
    livepools::makePool(game, podPool, podArray, kPodPoolSize);                               // row 40
    livepools::makePool(game, bigGoblinPool, bigGoblinArray, kBigGoblinPoolSize);            // row 41
    livepools::makePool(game, crawlingGargoylePool, crawlingGargoyleArray, kCrawlingGargoylePoolSize); // row 42
    livepools::makePool(game, scorpionPool, scorpionArray, kScorpionPoolSize);                // row 43
    buildBlackKnightPool();                                                       // row 44
}

// Covers rows 7 to 9, which buildEnemyPools does not touch. Until this has run, the three pool
// pointers are null and the angled shot operations must not be called.
void LevelManager::buildAngledShotPools() {
    livepools::makePool(game, dragonShotPool, dragonShotArray, kDragonShotPoolSize); // row 7
    livepools::makePool(game, podShotPool, podShotArray, kPodShotPoolSize);          // row 8
    livepools::makePool(game, greenShotPool, greenShotArray, kGreenShotPoolSize);    // row 9
}

// ScaleX is handed on unchanged after the position; the angled shots further down take a rotation
// in its place.
void LevelManager::spawnAxe(int X, int Y, int ScaleX) { livepools::spawn(play, axeArray, *axePool, X, Y, ScaleX); }
// A second call for the same G finds it missing from the live list and does nothing, so the pool
// does not get one object back twice. A pointer kept after the destroy is still risky to use here:
// once the object is lent again, it names the new axe. The call also shortens axeArray, so a loop
// over that list must allow for removal.
void LevelManager::destroyAxe(Axe* G) { livepools::destroy(axeArray, *axePool, G); }

void LevelManager::spawnSwordShot(int X, int Y, int ScaleX) {
    livepools::spawn(play, swordShotArray, *swordShotPool, X, Y, ScaleX);
}
void LevelManager::destroySwordShot(SwordShot* G) { livepools::destroy(swordShotArray, *swordShotPool, G); }

// The plain enemies need only a position. Success is not reported: with 10 armor goblins live, the
// call for an eleventh returns like any other but adds nothing to armorGoblinArray.
void LevelManager::spawnArmorGoblin(int X, int Y) { livepools::spawn(play, armorGoblinArray, *armorGoblinPool, X, Y); }
void LevelManager::destroyArmorGoblin(ArmorGoblin* G) { livepools::destroy(armorGoblinArray, *armorGoblinPool, G); }

void LevelManager::spawnNinjaSkeleton(int X, int Y) { livepools::spawn(play, ninjaSkeletonArray, *ninjaSkeletonPool, X, Y); }
void LevelManager::destroyNinjaSkeleton(NinjaSkeleton* G) { livepools::destroy(ninjaSkeletonArray, *ninjaSkeletonPool, G); }

void LevelManager::spawnArmorSkeleton(int X, int Y) { livepools::spawn(play, armorSkeletonArray, *armorSkeletonPool, X, Y); }
void LevelManager::destroyArmorSkeleton(ArmorSkeleton* G) { livepools::destroy(armorSkeletonArray, *armorSkeletonPool, G); }

void LevelManager::spawnSkeleton(int X, int Y) { livepools::spawn(play, skeletonArray, *skeletonPool, X, Y); }
void LevelManager::destroySkeleton(Skeleton* G) { livepools::destroy(skeletonArray, *skeletonPool, G); }

void LevelManager::spawnLizard(int X, int Y) { livepools::spawn(play, lizardArray, *lizardPool, X, Y); }
void LevelManager::destroyLizard(Lizard* G) { livepools::destroy(lizardArray, *lizardPool, G); }

void LevelManager::spawnWorgen(int X, int Y) { livepools::spawn(play, worgenArray, *worgenPool, X, Y); }
void LevelManager::destroyWorgen(Worgen* G) { livepools::destroy(worgenArray, *worgenPool, G); }

void LevelManager::spawnBat(int X, int Y) { livepools::spawn(play, batArray, *batPool, X, Y); }
void LevelManager::destroyBat(Bat* G) { livepools::destroy(batArray, *batPool, G); }

void LevelManager::spawnSlime(int X, int Y) { livepools::spawn(play, slimeArray, *slimePool, X, Y); }
void LevelManager::destroySlime(Slime* G) { livepools::destroy(slimeArray, *slimePool, G); }

void LevelManager::spawnBigGoblin(int X, int Y) { livepools::spawn(play, bigGoblinArray, *bigGoblinPool, X, Y); }
void LevelManager::destroyBigGoblin(BigGoblin* G) { livepools::destroy(bigGoblinArray, *bigGoblinPool, G); }

// ---- The stationary shooters, the jumpers and crawlers and their angled shots ----------

void LevelManager::spawnDragonShot(int X, int Y, double Rotation) {
    // Rotation goes through as the caller gave it, with no conversion or wrapping here, so its
    // unit is a matter between the caller and the shot.
    livepools::spawn(play, dragonShotArray, *dragonShotPool, X, Y, Rotation);
}
void LevelManager::destroyDragonShot(DragonShot* G) { livepools::destroy(dragonShotArray, *dragonShotPool, G); }

void LevelManager::spawnPodShot(int X, int Y, double Rotation) { livepools::spawn(play, podShotArray, *podShotPool, X, Y, Rotation); }
void LevelManager::destroyPodShot(PodShot* G) { livepools::destroy(podShotArray, *podShotPool, G); }

void LevelManager::spawnGreenShot(int X, int Y, double Rotation) {
    livepools::spawn(play, greenShotArray, *greenShotPool, X, Y, Rotation);
}
void LevelManager::destroyGreenShot(GreenShot* G) { livepools::destroy(greenShotArray, *greenShotPool, G); }

void LevelManager::spawnDaddySpider(int X, int Y) { livepools::spawn(play, daddySpiderArray, *daddySpiderPool, X, Y); }
void LevelManager::destroyDaddySpider(DaddySpider* G) { livepools::destroy(daddySpiderArray, *daddySpiderPool, G); }

void LevelManager::spawnJumpingSpider(int X, int Y) { livepools::spawn(play, jumpingSpiderArray, *jumpingSpiderPool, X, Y); }
void LevelManager::destroyJumpingSpider(JumpingSpider* G) { livepools::destroy(jumpingSpiderArray, *jumpingSpiderPool, G); }

void LevelManager::spawnPod(int X, int Y) { livepools::spawn(play, podArray, *podPool, X, Y); }
void LevelManager::destroyPod(Pod* G) { livepools::destroy(podArray, *podPool, G); }

void LevelManager::spawnCrawlingGargoyle(int X, int Y) {
    livepools::spawn(play, crawlingGargoyleArray, *crawlingGargoylePool, X, Y);
}
void LevelManager::destroyCrawlingGargoyle(CrawlingGargoyle* G) {
    livepools::destroy(crawlingGargoyleArray, *crawlingGargoylePool, G);
}

// ---- The scorpion mini-boss and its gate ----------------------------------------------

void LevelManager::spawnScorpion(int X, int Y) {
    // The save is read anew at each spawn, so a victory recorded while the room is up takes effect
    // the next time the room asks for its scorpion.
    const bool beaten = bossBeaten(Scorpion::kBoss);
    // The chest coordinates must match a row of game.quiverArray, because spawnQuiverContainer
    // drops a chest that has no slot without a word. Change the constants and that row together.
    // Its check for a closed chest on the same slot also keeps repeated calls from stacking
    // chests.
    if (beaten) spawnQuiverContainer(kScorpionChestX, kScorpionChestY);
    else livepools::spawn(play, scorpionArray, *scorpionPool, X, Y);
}
// This only returns the object. It neither records the victory nor places the chest, which comes
// from a later spawnScorpion once the save holds the boss as beaten.
void LevelManager::destroyScorpion(Scorpion* G) { livepools::destroy(scorpionArray, *scorpionPool, G); }

} // namespace skarnel
