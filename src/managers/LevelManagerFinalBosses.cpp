// LevelManager: the pools of the dragon and the final boss, with their spawn and destroy
// operations and their gates.
#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "managers/LivePools.hpp"
#include "objects/BlueWizard.hpp"
#include "objects/Dragon.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

constexpr std::size_t kDragonPoolSize = 2;
constexpr std::size_t kBlueWizardPoolSize = 2;

} // namespace

void LevelManager::buildDragonPool() { livepools::makePool(game, dragonPool, dragonArray, kDragonPoolSize); }

void LevelManager::spawnDragon(int X, int Y) {
    if (bossBeaten(Dragon::kBoss)) {
        spawnFireArrow(Dragon::kRewardX, Dragon::kRewardY);
        return;
    }
    livepools::spawn(play, dragonArray, *dragonPool, X, Y);
}
void LevelManager::destroyDragon(Dragon* G) { livepools::destroy(dragonArray, *dragonPool, G); }

void LevelManager::buildBlueWizardPool() {
    livepools::makePool(game, blueWizardPool, blueWizardArray, kBlueWizardPoolSize);
}

void LevelManager::spawnBlueWizard(int X, int Y) {
    if (bossBeaten(BlueWizard::kBoss)) return; // the last boss leaves no reward
    livepools::spawn(play, blueWizardArray, *blueWizardPool, X, Y);
}
void LevelManager::destroyBlueWizard(BlueWizard* G) { livepools::destroy(blueWizardArray, *blueWizardPool, G); }

} // namespace skarnel
