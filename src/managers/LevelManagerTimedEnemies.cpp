// LevelManager: the pools of the enemies that attack on a timer (the goblin, the plant and
// the wall turret) and of the plant's seed, with their spawn and destroy operations.
#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "managers/LivePools.hpp"
#include "objects/Goblin.hpp"
#include "objects/Plant.hpp"
#include "objects/PlantShot.hpp"
#include "objects/WallBoss.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

// Each size caps how many can be live at once. A spawn beyond it, such as a sixth wall turret, is
// dropped without any sign to the caller.
constexpr std::size_t kPlantShotPoolSize = 30;
constexpr std::size_t kPlantPoolSize = 10;
constexpr std::size_t kGoblinPoolSize = 10;
constexpr std::size_t kWallBossPoolSize = 5;

} // namespace

// Needed before the first seed is spawned, as spawnPlantShot dereferences plantShotPool unchecked.
void LevelManager::buildPlantShotPool() {
    livepools::makePool(game, plantShotPool, plantShotArray, kPlantShotPoolSize);
}

void LevelManager::buildPlantAndGoblinPools() {
    livepools::makePool(game, plantPool, plantArray, kPlantPoolSize);    // row 20
    livepools::makePool(game, goblinPool, goblinArray, kGoblinPoolSize); // row 21
}

void LevelManager::buildWallBossPool() {
    livepools::makePool(game, wallBossPool, wallBossArray, kWallBossPoolSize);
}

// ScaleX is handed on to PlantShot::add as its last argument.
void LevelManager::spawnPlantShot(int X, int Y, int ScaleX) {
    livepools::spawn(play, plantShotArray, *plantShotPool, X, Y, ScaleX);
}
void LevelManager::destroyPlantShot(PlantShot* G) {
    livepools::destroy(plantShotArray, *plantShotPool, G);
}

void LevelManager::spawnPlant(int X, int Y) {
    livepools::spawn(play, plantArray, *plantPool, X, Y);
}
// The plant leaves the live list first, then remove runs, and only then does the pool get it back,
// so a plant lent again has already been taken down.
void LevelManager::destroyPlant(Plant* G) { livepools::destroy(plantArray, *plantPool, G); }

void LevelManager::spawnGoblin(int X, int Y) {
    livepools::spawn(play, goblinArray, *goblinPool, X, Y);
}
void LevelManager::destroyGoblin(Goblin* G) { livepools::destroy(goblinArray, *goblinPool, G); }

// Nothing is returned, and without a play screen or a free turret neither add nor faceDirection is
// called.
void LevelManager::spawnWallBoss(int X, int Y, bool FaceLeft) {
    livepools::spawnWith(play, wallBossArray, *wallBossPool, [&](WallBoss& turret, Play& P) {
        turret.add(P, X, Y);
        turret.faceDirection(FaceLeft);
    });
}
// A turret that is not live is ignored, so remove runs once per spawn.
void LevelManager::destroyWallBoss(WallBoss* G) {
    livepools::destroy(wallBossArray, *wallBossPool, G);
}

} // namespace skarnel
