// LevelManager: the pools of the pickups, chests, pots, the dragon stone, the switches and
// the breakable and switch blocks, with their spawn and destroy operations and the chest
// slot lookup.
#include <algorithm>

#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "managers/LivePools.hpp"
#include "objects/BombArrow.hpp"
#include "objects/BreakableBlock.hpp"
#include "objects/DragonStone.hpp"
#include "objects/FireArrow.hpp"
#include "objects/FloatJump.hpp"
#include "objects/Heart.hpp"
#include "objects/HeartContainer.hpp"
#include "objects/HighJump.hpp"
#include "objects/Pot.hpp"
#include "objects/QuiverContainer.hpp"
#include "objects/Switch.hpp"
#include "objects/SwitchBlock.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

// Pool sizes (objects).
constexpr std::size_t kHeartPoolSize = 30;
constexpr std::size_t kBombArrowPoolSize = 30;
// Each kind has a pool of its own, so two chests of one kind never use up the objects of another.
constexpr std::size_t kChestPoolSize = 2; ///< each of the five chest kinds
constexpr std::size_t kPotPoolSize = 20;
constexpr std::size_t kDragonStonePoolSize = 2;
constexpr std::size_t kSwitchPoolSize = 15;
// Blocks are lent one by one, so this limits a room's breakable blocks: with 200 live, block 201
// is left out.
constexpr std::size_t kBreakableBlockPoolSize = 200;
constexpr std::size_t kSwitchBlockPoolSize = 100;

} // namespace

void LevelManager::buildItemPools() {
    livepools::makePool(game, heartPool, heartArray, kHeartPoolSize);
    livepools::makePool(game, bombArrowPool, bombArrowArray, kBombArrowPoolSize);
    livepools::makePool(game, heartContainerPool, heartContainerArray, kChestPoolSize);
    livepools::makePool(game, quiverContainerPool, quiverContainerArray, kChestPoolSize);
    livepools::makePool(game, highJumpPool, highJumpArray, kChestPoolSize);
    livepools::makePool(game, floatJumpPool, floatJumpArray, kChestPoolSize);
    livepools::makePool(game, fireArrowPool, fireArrowArray, kChestPoolSize);
    livepools::makePool(game, potPool, potArray, kPotPoolSize);
    livepools::makePool(game, dragonStonePool, dragonStoneArray, kDragonStonePoolSize);
    livepools::makePool(game, switchPool, switchArray, kSwitchPoolSize);
}

void LevelManager::buildBlockPools() {
    livepools::makePool(game, breakableBlockPool, breakableBlockArray, kBreakableBlockPoolSize);
    livepools::makePool(game, switchBlockPool, switchBlockArray, kSwitchBlockPoolSize);
}

// The lambda passes the heart's own arguments to add once an object and a play screen are at hand.
// It captures them by reference, so it is valid only during this call and must not be stored.
void LevelManager::spawnHeart(int X, int Y, int ScaleX) {
    livepools::spawnWith(play, heartArray, *heartPool, [&](Heart& h, Play& P) { h.add(P, X, Y, ScaleX); });
}
void LevelManager::destroyHeart(Heart* G) { livepools::destroy(heartArray, *heartPool, G); }

void LevelManager::spawnBombArrow(int X, int Y, int ScaleX) {
    livepools::spawnWith(play, bombArrowArray, *bombArrowPool, [&](BombArrow& b, Play& P) { b.add(P, X, Y, ScaleX); });
}
void LevelManager::destroyBombArrow(BombArrow* G) { livepools::destroy(bombArrowArray, *bombArrowPool, G); }

// Slot rows hold text, so both entries are turned into numbers before comparing. With rows (100,
// 40) and (540, -140), the point (540, -140) gives 1 and (540, 140) gives -1. An empty list gives
// -1, and a duplicate of an earlier row is never reached.
int LevelManager::chestSlot(const std::vector<std::array<std::string, 2>>& slots, int X, int Y) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (levelNumber(slots[i][0]) == X && levelNumber(slots[i][1]) == Y) return static_cast<int>(i);
    }
    return -1;
}

void LevelManager::spawnHeartContainer(int X, int Y) {
    const int slot = chestSlot(game.heartArray, X, Y);
    // A chest off the slot list is dropped silently, so moving one in the level data means moving
    // its row in game.heartArray too.
    if (slot < 0) return;
    // A chest already standing closed on this slot in the room is not placed twice.
    for (const HeartContainer* chest : heartContainerArray) {
        // The slot index is the chest's identity. A closed chest on slot 3 blocks another for slot
        // 3, while an opened one does not, nor does a chest on any other slot.
        if (chest->position == slot && !chest->opened) return;
    }
    livepools::spawnWith(play, heartContainerArray, *heartContainerPool,
              [&](HeartContainer& c, Play& P) { c.add(P, X, Y, slot); });
}
void LevelManager::destroyHeartContainer(HeartContainer* G) {
    livepools::destroy(heartContainerArray, *heartContainerPool, G);
}

// Follows the heart container's rule with its own slot list. The beaten scorpion's chest also
// comes through here, so it needs a row in game.quiverArray.
void LevelManager::spawnQuiverContainer(int X, int Y) {
    const int slot = chestSlot(game.quiverArray, X, Y);
    if (slot < 0) return;
    for (const QuiverContainer* chest : quiverContainerArray) {
        if (chest->position == slot && !chest->opened) return;
    }
    livepools::spawnWith(play, quiverContainerArray, *quiverContainerPool,
              [&](QuiverContainer& c, Play& P) { c.add(P, X, Y, slot); });
}
void LevelManager::destroyQuiverContainer(QuiverContainer* G) {
    livepools::destroy(quiverContainerArray, *quiverContainerPool, G);
}

// No slot list and no check for duplicates here: two calls at one point place two chests, and a
// third finds the pool of two empty. The beaten spider boss's gate calls this too, so a room
// should not list the same chest as well.
void LevelManager::spawnHighJump(int X, int Y) {
    livepools::spawnWith(play, highJumpArray, *highJumpPool, [&](HighJump& c, Play& P) { c.add(P, X, Y); });
}
void LevelManager::destroyHighJump(HighJump* G) { livepools::destroy(highJumpArray, *highJumpPool, G); }

void LevelManager::spawnFloatJump(int X, int Y) {
    livepools::spawnWith(play, floatJumpArray, *floatJumpPool, [&](FloatJump& c, Play& P) { c.add(P, X, Y); });
}
void LevelManager::destroyFloatJump(FloatJump* G) { livepools::destroy(floatJumpArray, *floatJumpPool, G); }

void LevelManager::spawnFireArrow(int X, int Y) {
    livepools::spawnWith(play, fireArrowArray, *fireArrowPool, [&](FireArrow& c, Play& P) { c.add(P, X, Y); });
}
void LevelManager::destroyFireArrow(FireArrow* G) { livepools::destroy(fireArrowArray, *fireArrowPool, G); }

void LevelManager::spawnPot(int X, int Y) {
    livepools::spawnWith(play, potArray, *potPool, [&](Pot& p, Play& P) { p.add(P, X, Y); });
}
void LevelManager::destroyPot(Pot* G) { livepools::destroy(potArray, *potPool, G); }

void LevelManager::spawnDragonStone(int X, int Y) {
    livepools::spawnWith(play, dragonStoneArray, *dragonStonePool, [&](DragonStone& s, Play& P) { s.add(P, X, Y); });
}
void LevelManager::destroyDragonStone(DragonStone* G) { livepools::destroy(dragonStoneArray, *dragonStonePool, G); }

// Position is the switch's mounting, one of the Switch constants when the call comes from
// spawnItem. It is passed on without a range check.
void LevelManager::spawnSwitch(int X, int Y, int Position) {
    livepools::spawnWith(play, switchArray, *switchPool, [&](Switch& s, Play& P) { s.add(P, X, Y, Position); });
}
void LevelManager::destroySwitch(Switch* G) { livepools::destroy(switchArray, *switchPool, G); }

void LevelManager::spawnBreakableBlock(int X, int Y) {
    livepools::spawnWith(play, breakableBlockArray, *breakableBlockPool, [&](BreakableBlock& b, Play& P) { b.add(P, X, Y); });
}
void LevelManager::destroyBreakableBlock(BreakableBlock* G) {
    livepools::destroy(breakableBlockArray, *breakableBlockPool, G);
}

void LevelManager::spawnSwitchBlock(int X, int Y) {
    livepools::spawnWith(play, switchBlockArray, *switchBlockPool, [&](SwitchBlock& b, Play& P) { b.add(P, X, Y); });
}
void LevelManager::destroySwitchBlock(SwitchBlock* G) { livepools::destroy(switchBlockArray, *switchBlockPool, G); }

// The result tells only whether the type name is known. A heart container without a slot, or a pot
// asked of an empty pool, still returns true though nothing was placed.
bool LevelManager::spawnItem(std::string_view type, int X, int Y) {
    // The switches pass their mounting; every other item type T calls "spawn" + T.
    struct Named {
        std::string_view type;
        // The table can hold only spawns that take exactly two ints, which is why the switches,
        // with their third argument, are handled by name below.
        void (LevelManager::*spawn)(int, int);
    };
    // A new item that needs only a position is added as one row here; the lookup needs no other
    // change.
    static constexpr Named kItems[] = {
        {"HeartContainer", &LevelManager::spawnHeartContainer},
        {"QuiverContainer", &LevelManager::spawnQuiverContainer},
        {"HighJump", &LevelManager::spawnHighJump},
        {"FloatJump", &LevelManager::spawnFloatJump},
        {"FireArrow", &LevelManager::spawnFireArrow},
        {"Pot", &LevelManager::spawnPot},
        {"DragonStone", &LevelManager::spawnDragonStone},
    };
    if (type == "SwitchLeft") spawnSwitch(X, Y, Switch::LEFT);
    else if (type == "SwitchRight") spawnSwitch(X, Y, Switch::RIGHT);
    else if (type == "SwitchTop") spawnSwitch(X, Y, Switch::TOP);
    else {
        // Names must match exactly, including case: "Pot" finds its row, "pot" does not.
        const auto* item = std::find_if(std::begin(kItems), std::end(kItems),
                                        [type](const Named& n) { return n.type == type; });
        // This test must come before the call, since the end of the table is not a row and cannot
        // be dereferenced.
        if (item == std::end(kItems)) return false;
        (this->*item->spawn)(X, Y);
    }
    return true;
}

} // namespace skarnel
