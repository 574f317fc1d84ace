#include "managers/CollisionManager.hpp"

#include "code/Game.hpp"
#include "objects/Door.hpp"
#include "objects/PlayerShot.hpp"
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
    Space& space = P.space;

    addEnemyPreListeners(space);
    addEnemyHitListeners(space);
    // 7: an arrow striking a floor-type body sticks in it (a bomb arrow bursts).
    space.addBeginListener(playerShotCb, floorCb, [](const Contact& c) {
        if (auto* shot = c.bodyA->userData().parentAs<PlayerShot>()) shot->hit();
    });
    // 8: an arrow flies through a door.
    space.addBeginListener(playerShotCb, doorCb, [](const Contact&) {});
    addBulletFloorListener(space);
    // 14: the player's sensor touching a door starts the walk into it.
    space.addBeginListener(playerCb, doorCb, [this](const Contact& c) {
        auto* door = c.bodyB->userData().parentAs<Door>();
        if (door == nullptr) return;
        game.levelManager->hitDoor(door->level, static_cast<int>(door->body.position().x), door->posY);
    });
    addPlayerEnemyListener(space);
    addPlayerBulletListener(space);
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
