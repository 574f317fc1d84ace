// LevelManager: the pools of the small enemies that hang, fly or grow in the rooms, with
// their spawn and destroy operations.
#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "managers/LivePools.hpp"
#include "objects/Fireball.hpp"
#include "objects/Imp.hpp"
#include "objects/ThreadSpider.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

// makePool uses each size twice, as the number of objects built and as the reserve of the live
// list. A live object is always one lent by the pool, so the list cannot outgrow its reserve and a
// spawn does not move its storage. With 15 spiders out, a 16th spawn places nothing.
constexpr std::size_t kSpiderPoolSize = 15;
constexpr std::size_t kGreenSpiderPoolSize = 15;
constexpr std::size_t kFireballPoolSize = 30;
constexpr std::size_t kImpPoolSize = 15;
constexpr std::size_t kYellowImpPoolSize = 15;

} // namespace

// Must run before the first spider spawn or destroy, since those dereference the pool pointers
// filled here. makePool replaces the pool but does not clear the live list.
void LevelManager::buildThreadSpiderPools() {
    livepools::makePool(game, spiderPool, spiderArray, kSpiderPoolSize);                // row 29
    livepools::makePool(game, greenSpiderPool, greenSpiderArray, kGreenSpiderPoolSize); // row 30
}

void LevelManager::spawnSpider(int X, int Y) { livepools::spawn(play, spiderArray, *spiderPool, X, Y); }
// Destroying the same spider twice is harmless: the second call no longer finds it in spiderArray
// and stops before the pool. The erase shifts the later entries, so a loop over the array must
// allow for that when it destroys.
void LevelManager::destroySpider(Spider* G) { livepools::destroy(spiderArray, *spiderPool, G); }

void LevelManager::spawnGreenSpider(int X, int Y) { livepools::spawn(play, greenSpiderArray, *greenSpiderPool, X, Y); }
void LevelManager::destroyGreenSpider(GreenSpider* G) { livepools::destroy(greenSpiderArray, *greenSpiderPool, G); }

// ---- The imps and their fireballs ----------------------------------------------------

void LevelManager::buildFireballPool() { livepools::makePool(game, fireballPool, fireballArray, kFireballPoolSize); }

void LevelManager::buildImpPools() {
    livepools::makePool(game, impPool, impArray, kImpPoolSize);                   // row 33
    livepools::makePool(game, yellowImpPool, yellowImpArray, kYellowImpPoolSize); // row 34
}

// ScaleX goes to Fireball::add unchanged. The fireball joins fireballArray only once add has
// returned.
void LevelManager::spawnFireball(int X, int Y, int ScaleX) {
    livepools::spawn(play, fireballArray, *fireballPool, X, Y, ScaleX);
}
void LevelManager::destroyFireball(Fireball* G) { livepools::destroy(fireballArray, *fireballPool, G); }

// Two calls are needed to place an imp, hence spawnWith. The lambda may capture by reference
// because it is run before spawnWith returns.
void LevelManager::spawnImp(int X, int Y, bool Horz) {
    livepools::spawnWith(play, impArray, *impPool, [&](Imp& imp, Play& P) {
        imp.add(P, X, Y);
        imp.setDirection(Horz);
    });
}
void LevelManager::destroyImp(Imp* G) { livepools::destroy(impArray, *impPool, G); }

void LevelManager::spawnYellowImp(int X, int Y, bool Horz) {
    livepools::spawnWith(play, yellowImpArray, *yellowImpPool, [&](YellowImp& imp, Play& P) {
        imp.add(P, X, Y);
        imp.setDirection(Horz);
    });
}
void LevelManager::destroyYellowImp(YellowImp* G) { livepools::destroy(yellowImpArray, *yellowImpPool, G); }

} // namespace skarnel
