#include "managers/CollisionManager.hpp"

#include "code/Game.hpp"
#include "objects/BombArrow.hpp"
#include "objects/BreakableBlock.hpp"
#include "objects/Chest.hpp"
#include "objects/Door.hpp"
#include "objects/DragonStone.hpp"
#include "objects/Heart.hpp"
#include "objects/HeartContainer.hpp"
#include "objects/Player.hpp"
#include "objects/PlayerShot.hpp"
#include "objects/Pot.hpp"
#include "objects/QuiverContainer.hpp"
#include "objects/Switch.hpp"
#include "states/Play.hpp"

namespace skarnel {

CollisionManager::CollisionManager(Game& G) : game(G) { wallTurns_.reserve(kWallTurnReserve); }

void CollisionManager::init(Play& P) {
    play = &P;
    wallTurns_.clear();
    wallTurnStep_ = 0;
    // The handlers are registered in this order: the enemies' contacts first, then the
    // arrows', the enemy shots', and last the player's sensor with doors, enemies, shots,
    // pickups and chests.
    Space& space = P.space;

    addEnemyPreListeners(space);
    addEnemyHitListeners(space);
    // An arrow striking a floor-type body sticks in it (a bomb arrow bursts).
    space.addBeginListener(playerShotCb, floorCb, [](const Contact& c) {
        if (auto* shot = c.bodyA->userData().parentAs<PlayerShot>()) shot->hit();
    });
    // An arrow flies through a door.
    space.addBeginListener(playerShotCb, doorCb, [](const Contact&) {});
    // An arrow meeting a body box that destroys arrows (the dragon's) ends, without harm.
    space.addBeginListener(playerShotCb, playerShotDestroyCb, [](const Contact& c) {
        if (auto* shot = c.bodyA->userData().parentAs<PlayerShot>()) shot->dead = true;
    });
    // Arrows at the stone and the switches, blasts at the cracked bricks.
    addWorldPieceHandlers(space);
    // An enemy shot meeting a floor-type body ends.
    addBulletFloorListener(space);
    // The player's sensor touching a door starts the walk into it.
    space.addBeginListener(playerCb, doorCb, [this](const Contact& c) {
        auto* door = c.bodyB->userData().parentAs<Door>();
        if (door == nullptr) return;
        game.levelManager->hitDoor(door->level, static_cast<int>(door->body.position().x),
                                   door->posY);
    });
    addPlayerEnemyListener(space);
    // The player's sensor and an enemy sword; nothing carries that type, so it stays silent.
    space.addBeginListener(playerCb, enemySwordCb, [](const Contact&) {});
    addPlayerBulletListener(space);
    // The player takes pickups and opens chests; then arrows break pots.
    addPickupHandlers(space);
}

void CollisionManager::addWorldPieceHandlers(Space& space) {
    // The arrow sticks in the stone, then the stone takes the hit.
    space.addBeginListener(playerShotCb, stoneCb, [](const Contact& c) {
        auto* shot = c.bodyA->userData().parentAs<PlayerShot>();
        auto* stone = c.bodyB->userData().parentAs<DragonStone>();
        if (shot) shot->hit();
        if (stone) stone->hit();
    });
    // The arrow sticks in the switch, then the switch flips the switch state.
    space.addBeginListener(playerShotCb, switchCb, [](const Contact& c) {
        auto* shot = c.bodyA->userData().parentAs<PlayerShot>();
        auto* button = c.bodyB->userData().parentAs<Switch>();
        if (shot) shot->hit();
        if (button) button->hit();
    });
    // A bomb blast breaks a cracked brick.
    space.addBeginListener(playerBombShotCb, breakableBlockCb, [](const Contact& c) {
        if (auto* block = c.bodyB->userData().parentAs<BreakableBlock>()) block->hit();
    });
}

void CollisionManager::addPickupHandlers(Space& space) {
    // A dead archer takes nothing: the pickups stay and the chests stay shut.
    const auto player = [this](const Contact& c) -> Player* {
        auto* p = c.bodyA->userData().parentAs<Player>();
        return p && !p->dead ? p : nullptr;
    };
    // Hearts and bomb arrows: the grant first, then the pickup goes.
    space.addBeginListener(playerCb, heartCb, [player](const Contact& c) {
        Player* p = player(c);
        auto* heart = c.bodyB->userData().parentAs<Heart>();
        if (!p || !heart || heart->dead) return;
        p->hitHeart();
        heart->hit();
    });
    space.addBeginListener(playerCb, bombArrowCb, [player](const Contact& c) {
        Player* p = player(c);
        auto* arrow = c.bodyB->userData().parentAs<BombArrow>();
        if (!p || !arrow || arrow->dead) return;
        p->hitBombArrow();
        arrow->hit();
    });
    // Heart and quiver chests: the chest first; a closed one then pays through the archer.
    space.addBeginListener(playerCb, heartContainerCb, [player](const Contact& c) {
        Player* p = player(c);
        auto* chest = c.bodyB->userData().parentAs<HeartContainer>();
        if (!p || !chest) return;
        const bool wasOpen = chest->opened;
        chest->hit();
        if (!wasOpen) p->hitHeartContainer();
    });
    space.addBeginListener(playerCb, quiverContainerCb, [player](const Contact& c) {
        Player* p = player(c);
        auto* chest = c.bodyB->userData().parentAs<QuiverContainer>();
        if (!p || !chest) return;
        const bool wasOpen = chest->opened;
        chest->hit();
        if (!wasOpen) p->hitQuiverContainer();
    });
    // The item chests grant their upgrade themselves.
    space.addBeginListener(playerCb, itemCb, [player](const Contact& c) {
        Player* p = player(c);
        auto* chest = c.bodyB->userData().parentAs<Chest>();
        if (p && chest) chest->hit();
    });
    // A flying arrow breaks a pot, throwing its heart away from the arrow,
    // and ends in it (a bomb arrow bursts).
    space.addBeginListener(playerShotCb, potCb, [](const Contact& c) {
        auto* shot = c.bodyA->userData().parentAs<PlayerShot>();
        auto* pot = c.bodyB->userData().parentAs<Pot>();
        if (!shot || !pot || pot->dead || shot->inGround || shot->onBow || shot->dead) return;
        pot->hit(c.bodyA->position().x > c.bodyB->position().x ? -1 : 1);
        shot->hitEnemy();
    });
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
