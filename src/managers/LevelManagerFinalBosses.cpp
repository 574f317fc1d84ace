// LevelManager: the pools of the dragon and the final boss, with their spawn and destroy
// operations and their gates.
#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "managers/LivePools.hpp"
#include "objects/Dragon.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

constexpr std::size_t kDragonPoolSize = 2;

} // namespace

void LevelManager::buildDragonPool() { livepools::makePool(game, dragonPool, dragonArray, kDragonPoolSize); }

void LevelManager::spawnDragon(int X, int Y) {
    if (bossBeaten(Dragon::kBossIndex)) {
        spawnFireArrow(Dragon::kRewardX, Dragon::kRewardY);
        return;
    }
    livepools::spawn(play, dragonArray, *dragonPool, X, Y);
}
void LevelManager::destroyDragon(Dragon* G) { livepools::destroy(dragonArray, *dragonPool, G); }

} // namespace skarnel
