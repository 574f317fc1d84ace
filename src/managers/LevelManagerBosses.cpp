// LevelManager: the pools of the bosses, with their spawn and destroy
// operations and the boss gates, which put a beaten boss's reward chest in its place.
#include <algorithm>
#include <vector>

#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "managers/LivePools.hpp"
#include "objects/BlackKnight.hpp"
#include "objects/SpiderBoss.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

// Runs the pools of two bosses and decides at each spawn whether the room gets the boss or its
// reward. The save file is asked first: a beaten boss is replaced by its chest, otherwise an
// object is lent from the pool and listed as live until its destroy call. Both build methods must
// run before this, because spawning and destroying dereference the pool pointers.
constexpr std::size_t kBlackKnightPoolSize = 1;
constexpr std::size_t kSpiderBossPoolSize = 2;

} // namespace

void LevelManager::buildBlackKnightPool() {
    blackKnightPool = std::make_unique<ObjectPool<BlackKnight>>(game, kBlackKnightPoolSize);
    // Reserving the full pool size keeps the list from reallocating while it holds no more than
    // that many.
    blackKnightArray.reserve(kBlackKnightPoolSize);
}

void LevelManager::buildSpiderBossPool() {
    spiderBossPool = std::make_unique<ObjectPool<SpiderBoss>>(game, kSpiderBossPoolSize);
    spiderBossArray.reserve(kSpiderBossPoolSize);
}

bool LevelManager::bossBeaten(Boss Which) const { return game.saveFile->bossBeaten(Which); }

void LevelManager::spawnSpiderBoss(int X, int Y) {
    if (bossBeaten(SpiderBoss::kBoss)) {
        // The chest stands at the boss class's own reward point; the room's X and Y are not used.
        spawnHighJump(SpiderBoss::kRewardX, SpiderBoss::kRewardY);
        return;
    }
    livepools::spawn(play, spiderBossArray, *spiderBossPool, X, Y);
}
void LevelManager::destroySpiderBoss(SpiderBoss* G) { livepools::destroy(spiderBossArray, *spiderBossPool, G); }

void LevelManager::spawnBlackKnight(int X, int Y) {
    if (bossBeaten(BlackKnight::kBoss)) {
        spawnFloatJump(BlackKnight::kRewardX, BlackKnight::kRewardY);
        return;
    }
    livepools::spawn(play, blackKnightArray, *blackKnightPool, X, Y);
}
void LevelManager::destroyBlackKnight(BlackKnight* G) { livepools::destroy(blackKnightArray, *blackKnightPool, G); }

} // namespace skarnel
