// LevelManager: the pools of the small enemies that hang, fly or grow in the rooms, with
// their spawn and destroy operations.
#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "managers/LivePools.hpp"
#include "objects/ThreadSpider.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

constexpr std::size_t kSpiderPoolSize = 15;
constexpr std::size_t kGreenSpiderPoolSize = 15;

} // namespace

void LevelManager::buildThreadSpiderPools() {
    livepools::makePool(game, spiderPool, spiderArray, kSpiderPoolSize);                // row 29
    livepools::makePool(game, greenSpiderPool, greenSpiderArray, kGreenSpiderPoolSize); // row 30
}

void LevelManager::spawnSpider(int X, int Y) { livepools::spawn(play, spiderArray, *spiderPool, X, Y); }
void LevelManager::destroySpider(Spider* G) { livepools::destroy(spiderArray, *spiderPool, G); }

void LevelManager::spawnGreenSpider(int X, int Y) { livepools::spawn(play, greenSpiderArray, *greenSpiderPool, X, Y); }
void LevelManager::destroyGreenSpider(GreenSpider* G) { livepools::destroy(greenSpiderArray, *greenSpiderPool, G); }

} // namespace skarnel
