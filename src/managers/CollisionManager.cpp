#include "managers/CollisionManager.hpp"

#include "code/Game.hpp"
#include "objects/Door.hpp"
#include "objects/PlayerShot.hpp"
#include "states/Play.hpp"

namespace skarnel {

CollisionManager::CollisionManager(Game& G) : game(G) {}

void CollisionManager::init(Play& P) {
    play = &P;
    Space& space = P.space;

    // 7: an arrow striking a floor-type body sticks in it (a bomb arrow bursts).
    space.addBeginListener(playerShotCb, floorCb, [](const Contact& c) {
        if (auto* shot = c.bodyA->userData().parentAs<PlayerShot>()) shot->hit();
    });
    // 8: an arrow flies through a door.
    space.addBeginListener(playerShotCb, doorCb, [](const Contact&) {});
    // 14: the player's sensor touching a door starts the walk into it.
    space.addBeginListener(playerCb, doorCb, [this](const Contact& c) {
        auto* door = c.bodyB->userData().parentAs<Door>();
        if (door == nullptr) return;
        game.levelManager->hitDoor(door->level, static_cast<int>(door->body.position().x), door->posY);
    });
}

} // namespace skarnel
