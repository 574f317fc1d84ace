#include "managers/CollisionManager.hpp"

#include "states/Play.hpp"

namespace skarnel {

CollisionManager::CollisionManager(Game& G) : game(G) { wallTurns_.reserve(kWallTurnReserve); }

void CollisionManager::init(Play& P) {
    play = &P;
    wallTurns_.clear();
    wallTurnStep_ = 0;
    // The handlers in their order; each joins when the classes on both of its sides exist:
    //  1 enemyEnemyPreContactListener, 2 enemyWallPreContactListener, 3 spiderPreContactListener,
    //  4 enemyPlayerShotListener, 5 enemyPlayerBombShotListener, 6 enemyBlockListener,
    //  7 playerShotFloorListener, 8 playerShotDoorListener, 9 playerShotDestroyListener,
    //  10 playerShotStoneListener, 11 playerShotSwitchListener,
    //  12 playerBombShotBreakableBlockListener, 13 bulletFloorListener,
    //  14 playerDoorBeginListener, 15 playerEnemyListener, 16 playerEnemySwordListener,
    //  17 playerBulletListener, 18 playerHeartListener, 19 playerBombArrowListener,
    //  20 playerHeartContainerListener, 21 playerQuiverContainerListener, 22 playerItemListener.
}

bool CollisionManager::firstWallTurn(const void* enemy, const Body* other) {
    const std::uint64_t step = play ? play->space.stepCount() : 0;
    if (step != wallTurnStep_) {
        wallTurnStep_ = step;
        wallTurns_.clear();
    }
    for (const auto& [e, o] : wallTurns_) {
        if (e == enemy && o == other) return false;
    }
    wallTurns_.emplace_back(enemy, other);
    return true;
}

} // namespace skarnel
