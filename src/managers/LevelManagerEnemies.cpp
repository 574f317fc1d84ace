// LevelManager: the pools of the enemies and of their shots, with their spawn and destroy
// operations.
#include <algorithm>

#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "objects/AngledShot.hpp"
#include "objects/Axe.hpp"
#include "objects/Enemies.hpp"
#include "objects/SwordShot.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

constexpr std::size_t kArmorGoblinPoolSize = 10;
constexpr std::size_t kNinjaSkeletonPoolSize = 15;
constexpr std::size_t kArmorSkeletonPoolSize = 15;
constexpr std::size_t kSkeletonPoolSize = 20;
constexpr std::size_t kLizardPoolSize = 15;
constexpr std::size_t kWorgenPoolSize = 15;
constexpr std::size_t kSlimePoolSize = 15;
constexpr std::size_t kBatPoolSize = 25;
constexpr std::size_t kBigGoblinPoolSize = 5;
constexpr std::size_t kDragonShotPoolSize = 50;
constexpr std::size_t kPodShotPoolSize = 50;
constexpr std::size_t kGreenShotPoolSize = 50;
constexpr std::size_t kDaddySpiderPoolSize = 15;
constexpr std::size_t kJumpingSpiderPoolSize = 15;
constexpr std::size_t kPodPoolSize = 5;
constexpr std::size_t kCrawlingGargoylePoolSize = 5;
constexpr std::size_t kScorpionPoolSize = 1;

/// Takes G off the live list and gives it back to its pool; nothing when it is not live.
template <class T>
void returnLive(std::vector<T*>& live, ObjectPool<T>& pool, T* G) {
    auto it = std::find(live.begin(), live.end(), G);
    if (it == live.end()) return;
    live.erase(it);
    G->remove();
    pool.returnSprite(G);
}

/// Lends one object of the pool, places it with `add` and puts it on the live list.
template <class T, class... Args>
void spawnLive(Play* play, std::vector<T*>& live, ObjectPool<T>& pool, Args... args) {
    if (play == nullptr) return;
    T* object = pool.getSprite();
    if (object == nullptr) return;
    object->add(*play, args...);
    live.push_back(object);
}

template <class T>
void makePool(Game& game, std::unique_ptr<ObjectPool<T>>& pool, std::vector<T*>& live, std::size_t size) {
    pool = std::make_unique<ObjectPool<T>>(game, size);
    live.reserve(size);
}

} // namespace

void LevelManager::buildEnemyPools() {
    axeArray.reserve(axePool->size());
    swordShotArray.reserve(swordShotPool->size());
    makePool(game, armorGoblinPool, armorGoblinArray, kArmorGoblinPoolSize);     // row 22
    makePool(game, ninjaSkeletonPool, ninjaSkeletonArray, kNinjaSkeletonPoolSize); // row 23
    makePool(game, armorSkeletonPool, armorSkeletonArray, kArmorSkeletonPoolSize); // row 24
    makePool(game, skeletonPool, skeletonArray, kSkeletonPoolSize);               // row 25
    buildSpiderBossPool();                                                        // row 27
    makePool(game, lizardPool, lizardArray, kLizardPoolSize);                     // row 28
    makePool(game, daddySpiderPool, daddySpiderArray, kDaddySpiderPoolSize);       // row 31
    makePool(game, worgenPool, worgenArray, kWorgenPoolSize);                     // row 36
    makePool(game, slimePool, slimeArray, kSlimePoolSize);                        // row 37
    makePool(game, batPool, batArray, kBatPoolSize);                              // row 38
    makePool(game, jumpingSpiderPool, jumpingSpiderArray, kJumpingSpiderPoolSize); // row 39
    makePool(game, podPool, podArray, kPodPoolSize);                               // row 40
    makePool(game, bigGoblinPool, bigGoblinArray, kBigGoblinPoolSize);            // row 41
    makePool(game, crawlingGargoylePool, crawlingGargoyleArray, kCrawlingGargoylePoolSize); // row 42
    makePool(game, scorpionPool, scorpionArray, kScorpionPoolSize);                // row 43
    buildBlackKnightPool();                                                       // row 44
}

void LevelManager::buildAngledShotPools() {
    makePool(game, dragonShotPool, dragonShotArray, kDragonShotPoolSize); // row 7
    makePool(game, podShotPool, podShotArray, kPodShotPoolSize);          // row 8
    makePool(game, greenShotPool, greenShotArray, kGreenShotPoolSize);    // row 9
}

void LevelManager::spawnAxe(int X, int Y, int ScaleX) { spawnLive(play, axeArray, *axePool, X, Y, ScaleX); }
void LevelManager::destroyAxe(Axe* G) { returnLive(axeArray, *axePool, G); }

void LevelManager::spawnSwordShot(int X, int Y, int ScaleX) {
    spawnLive(play, swordShotArray, *swordShotPool, X, Y, ScaleX);
}
void LevelManager::destroySwordShot(SwordShot* G) { returnLive(swordShotArray, *swordShotPool, G); }

void LevelManager::spawnArmorGoblin(int X, int Y) { spawnLive(play, armorGoblinArray, *armorGoblinPool, X, Y); }
void LevelManager::destroyArmorGoblin(ArmorGoblin* G) { returnLive(armorGoblinArray, *armorGoblinPool, G); }

void LevelManager::spawnNinjaSkeleton(int X, int Y) { spawnLive(play, ninjaSkeletonArray, *ninjaSkeletonPool, X, Y); }
void LevelManager::destroyNinjaSkeleton(NinjaSkeleton* G) { returnLive(ninjaSkeletonArray, *ninjaSkeletonPool, G); }

void LevelManager::spawnArmorSkeleton(int X, int Y) { spawnLive(play, armorSkeletonArray, *armorSkeletonPool, X, Y); }
void LevelManager::destroyArmorSkeleton(ArmorSkeleton* G) { returnLive(armorSkeletonArray, *armorSkeletonPool, G); }

void LevelManager::spawnSkeleton(int X, int Y) { spawnLive(play, skeletonArray, *skeletonPool, X, Y); }
void LevelManager::destroySkeleton(Skeleton* G) { returnLive(skeletonArray, *skeletonPool, G); }

void LevelManager::spawnLizard(int X, int Y) { spawnLive(play, lizardArray, *lizardPool, X, Y); }
void LevelManager::destroyLizard(Lizard* G) { returnLive(lizardArray, *lizardPool, G); }

void LevelManager::spawnWorgen(int X, int Y) { spawnLive(play, worgenArray, *worgenPool, X, Y); }
void LevelManager::destroyWorgen(Worgen* G) { returnLive(worgenArray, *worgenPool, G); }

void LevelManager::spawnBat(int X, int Y) { spawnLive(play, batArray, *batPool, X, Y); }
void LevelManager::destroyBat(Bat* G) { returnLive(batArray, *batPool, G); }

void LevelManager::spawnSlime(int X, int Y) { spawnLive(play, slimeArray, *slimePool, X, Y); }
void LevelManager::destroySlime(Slime* G) { returnLive(slimeArray, *slimePool, G); }

void LevelManager::spawnBigGoblin(int X, int Y) { spawnLive(play, bigGoblinArray, *bigGoblinPool, X, Y); }
void LevelManager::destroyBigGoblin(BigGoblin* G) { returnLive(bigGoblinArray, *bigGoblinPool, G); }

// ---- The stationary shooters, the jumpers and crawlers and their angled shots ----------

void LevelManager::spawnDragonShot(int X, int Y, double Rotation) {
    spawnLive(play, dragonShotArray, *dragonShotPool, X, Y, Rotation);
}
void LevelManager::destroyDragonShot(DragonShot* G) { returnLive(dragonShotArray, *dragonShotPool, G); }

void LevelManager::spawnPodShot(int X, int Y, double Rotation) { spawnLive(play, podShotArray, *podShotPool, X, Y, Rotation); }
void LevelManager::destroyPodShot(PodShot* G) { returnLive(podShotArray, *podShotPool, G); }

void LevelManager::spawnGreenShot(int X, int Y, double Rotation) {
    spawnLive(play, greenShotArray, *greenShotPool, X, Y, Rotation);
}
void LevelManager::destroyGreenShot(GreenShot* G) { returnLive(greenShotArray, *greenShotPool, G); }

void LevelManager::spawnDaddySpider(int X, int Y) { spawnLive(play, daddySpiderArray, *daddySpiderPool, X, Y); }
void LevelManager::destroyDaddySpider(DaddySpider* G) { returnLive(daddySpiderArray, *daddySpiderPool, G); }

void LevelManager::spawnJumpingSpider(int X, int Y) { spawnLive(play, jumpingSpiderArray, *jumpingSpiderPool, X, Y); }
void LevelManager::destroyJumpingSpider(JumpingSpider* G) { returnLive(jumpingSpiderArray, *jumpingSpiderPool, G); }

void LevelManager::spawnPod(int X, int Y) { spawnLive(play, podArray, *podPool, X, Y); }
void LevelManager::destroyPod(Pod* G) { returnLive(podArray, *podPool, G); }

void LevelManager::spawnCrawlingGargoyle(int X, int Y) {
    spawnLive(play, crawlingGargoyleArray, *crawlingGargoylePool, X, Y);
}
void LevelManager::destroyCrawlingGargoyle(CrawlingGargoyle* G) {
    returnLive(crawlingGargoyleArray, *crawlingGargoylePool, G);
}

// ---- The scorpion mini-boss and its gate ----------------------------------------------

void LevelManager::spawnScorpion(int X, int Y) {
    const auto bosses = game.saveFile->numberList("bossData").value_or(std::vector<double>{});
    const bool beaten = bosses.size() > static_cast<std::size_t>(Scorpion::kBossIndex) &&
                        bosses[Scorpion::kBossIndex] != 0;
    if (beaten) spawnQuiverContainer(kScorpionChestX, kScorpionChestY);
    else spawnLive(play, scorpionArray, *scorpionPool, X, Y);
}
void LevelManager::destroyScorpion(Scorpion* G) { returnLive(scorpionArray, *scorpionPool, G); }

} // namespace skarnel
