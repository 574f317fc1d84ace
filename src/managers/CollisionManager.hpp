#pragma once
// The collision callback types that say what a body or shape is, shared by the physics space
// of every play screen, and the collision groups every object sets on its shapes.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/CallbackType.hpp"

namespace skarnel {

class Body;
class Space;
class Game;
class Play;
class Space;

/// Collision group bits.
namespace groups {
inline constexpr std::uint32_t PLAYER = 1; ///< the player's solids; also any shape that sets none
inline constexpr std::uint32_t WORLD =
    2; ///< room solids, switch and breakable blocks, enemy hit boxes
inline constexpr std::uint32_t PICKUP = 4;      ///< hearts, bomb arrows, chest and pot sensors
inline constexpr std::uint32_t BOSS_SECOND = 8; ///< the second solid shape of three bosses
inline constexpr std::uint32_t ALL = 0xFFFFFFFFu;
} // namespace groups

/// Owns the 25 callback types for the whole run; every carrier refers to them.
class CollisionManager final {
public:
    explicit CollisionManager(Game& G);
    CollisionManager(const CollisionManager&) = delete;
    CollisionManager& operator=(const CollisionManager&) = delete;

    Game& game;
    /// The play screen whose space holds the handlers (not owned); set by init.
    Play* play = nullptr;

    /// Registers the collision handlers in the play screen's space, in their fixed order.
    /// Every play screen has a new space, so this runs once per play screen.
    void init(Play& P);

    /// The guard of the wall turns: true the first time in the current physics step that
    /// `enemy` turns at `other`, false for every later call of that step with the same pair
    /// (a wall is a stack of tile rectangles; a second turn would undo the first).
    bool firstWallTurn(const void* enemy, const Body* other);

    static constexpr std::size_t kWallTurnReserve = 64; ///< pairs per step before a vector grows

    // In declaration order.
    CallbackType playerCb{"playerCb"};
    CallbackType playerBodyCb{"playerBodyCb"};
    CallbackType playerShotCb{"playerShotCb"};
    CallbackType playerShotDestroyCb{"playerShotDestroyCb"};
    CallbackType playerBombShotCb{"playerBombShotCb"};
    CallbackType heartCb{"heartCb"};
    CallbackType bombArrowCb{"bombArrowCb"};
    CallbackType heartContainerCb{"heartContainerCb"};
    CallbackType quiverContainerCb{"quiverContainerCb"};
    CallbackType itemCb{"itemCb"};
    CallbackType stoneCb{"stoneCb"};
    CallbackType switchCb{"switchCb"};
    CallbackType potCb{"potCb"};
    CallbackType enemyCb{"enemyCb"};
    CallbackType enemyShapeCb{"enemyShapeCb"};
    CallbackType bulletCb{"bulletCb"};
    CallbackType fireballCb{"fireballCb"};
    CallbackType spiderCb{"spiderCb"};
    CallbackType doorCb{"doorCb"};
    CallbackType floorCb{"floorCb"};
    CallbackType enemyBlockCb{"enemyBlockCb"};
    CallbackType breakableBlockCb{"breakableBlockCb"};
    // Carried by nothing.
    CallbackType swordCb{"swordCb"};
    CallbackType enemySwordCb{"enemySwordCb"};
    CallbackType dragonCb{"dragonCb"};

private:
    /// Arrow and stone, arrow and switch, blast and cracked brick.
    void addWorldPieceHandlers(Space& space);
    /// The player with the pickups and the chests; then arrow and pot.
    void addPickupHandlers(Space& space);
    // The handlers that involve enemies and their shots (CollisionEnemies.cpp).
    void addEnemyPreListeners(Space& space); ///< enemies at enemies and walls; spiders landing
    void addEnemyHitListeners(Space& space); ///< arrows, blasts, enemy blocks and doors at an enemy
    void addBulletFloorListener(Space& space);  ///< an enemy shot at a solid
    void addPlayerEnemyListener(Space& space);  ///< the player's sensor at an enemy
    void addPlayerBulletListener(Space& space); ///< the player's sensor at an enemy shot

    std::vector<std::pair<const void*, const Body*>> wallTurns_;
    std::uint64_t wallTurnStep_ = 0;
};

} // namespace skarnel
