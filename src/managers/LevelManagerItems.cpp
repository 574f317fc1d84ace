// LevelManager: the pools of the pickups, chests, pots, the dragon stone, the switches and
// the breakable and switch blocks, with their spawn and destroy operations and the chest
// slot lookup.
#include <algorithm>

#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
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
constexpr std::size_t kChestPoolSize = 2; ///< each of the five chest kinds
constexpr std::size_t kPotPoolSize = 20;
constexpr std::size_t kDragonStonePoolSize = 2;
constexpr std::size_t kSwitchPoolSize = 15;
constexpr std::size_t kBreakableBlockPoolSize = 200;
constexpr std::size_t kSwitchBlockPoolSize = 100;

template <class T>
void makePool(Game& game, std::unique_ptr<ObjectPool<T>>& pool, std::vector<T*>& live, std::size_t size) {
    pool = std::make_unique<ObjectPool<T>>(game, size);
    live.reserve(size);
}

/// Lends an object of the pool, places it with `add` and puts it on the live list; nothing
/// without a play screen or when the pool is out.
template <class T, class Add>
void spawnLive(Play* play, ObjectPool<T>& pool, std::vector<T*>& live, Add add) {
    if (play == nullptr) return;
    T* object = pool.getSprite();
    if (object == nullptr) return;
    add(*object, *play);
    live.push_back(object);
}

/// Takes G off the live list and gives it back to its pool; nothing when it is not live.
template <class T>
void destroyLive(std::vector<T*>& live, ObjectPool<T>& pool, T* G) {
    auto it = std::find(live.begin(), live.end(), G);
    if (it == live.end()) return;
    live.erase(it);
    G->remove();
    pool.returnSprite(G);
}

} // namespace

void LevelManager::buildItemPools() {
    makePool(game, heartPool, heartArray, kHeartPoolSize);
    makePool(game, bombArrowPool, bombArrowArray, kBombArrowPoolSize);
    makePool(game, heartContainerPool, heartContainerArray, kChestPoolSize);
    makePool(game, quiverContainerPool, quiverContainerArray, kChestPoolSize);
    makePool(game, highJumpPool, highJumpArray, kChestPoolSize);
    makePool(game, floatJumpPool, floatJumpArray, kChestPoolSize);
    makePool(game, fireArrowPool, fireArrowArray, kChestPoolSize);
    makePool(game, potPool, potArray, kPotPoolSize);
    makePool(game, dragonStonePool, dragonStoneArray, kDragonStonePoolSize);
    makePool(game, switchPool, switchArray, kSwitchPoolSize);
}

void LevelManager::buildBlockPools() {
    makePool(game, breakableBlockPool, breakableBlockArray, kBreakableBlockPoolSize);
    makePool(game, switchBlockPool, switchBlockArray, kSwitchBlockPoolSize);
}

void LevelManager::spawnHeart(int X, int Y, int ScaleX) {
    spawnLive(play, *heartPool, heartArray, [&](Heart& h, Play& P) { h.add(P, X, Y, ScaleX); });
}
void LevelManager::destroyHeart(Heart* G) { destroyLive(heartArray, *heartPool, G); }

void LevelManager::spawnBombArrow(int X, int Y, int ScaleX) {
    spawnLive(play, *bombArrowPool, bombArrowArray, [&](BombArrow& b, Play& P) { b.add(P, X, Y, ScaleX); });
}
void LevelManager::destroyBombArrow(BombArrow* G) { destroyLive(bombArrowArray, *bombArrowPool, G); }

int LevelManager::chestSlot(const std::vector<std::array<std::string, 2>>& slots, int X, int Y) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (levelNumber(slots[i][0]) == X && levelNumber(slots[i][1]) == Y) return static_cast<int>(i);
    }
    return -1;
}

void LevelManager::spawnHeartContainer(int X, int Y) {
    const int slot = chestSlot(game.heartArray, X, Y);
    if (slot < 0) return;
    // A chest already standing closed on this slot in the room is not placed twice.
    for (const HeartContainer* chest : heartContainerArray) {
        if (chest->position == slot && !chest->opened) return;
    }
    spawnLive(play, *heartContainerPool, heartContainerArray,
              [&](HeartContainer& c, Play& P) { c.add(P, X, Y, slot); });
}
void LevelManager::destroyHeartContainer(HeartContainer* G) {
    destroyLive(heartContainerArray, *heartContainerPool, G);
}

void LevelManager::spawnQuiverContainer(int X, int Y) {
    const int slot = chestSlot(game.quiverArray, X, Y);
    if (slot < 0) return;
    for (const QuiverContainer* chest : quiverContainerArray) {
        if (chest->position == slot && !chest->opened) return;
    }
    spawnLive(play, *quiverContainerPool, quiverContainerArray,
              [&](QuiverContainer& c, Play& P) { c.add(P, X, Y, slot); });
}
void LevelManager::destroyQuiverContainer(QuiverContainer* G) {
    destroyLive(quiverContainerArray, *quiverContainerPool, G);
}

void LevelManager::spawnHighJump(int X, int Y) {
    spawnLive(play, *highJumpPool, highJumpArray, [&](HighJump& c, Play& P) { c.add(P, X, Y); });
}
void LevelManager::destroyHighJump(HighJump* G) { destroyLive(highJumpArray, *highJumpPool, G); }

void LevelManager::spawnFloatJump(int X, int Y) {
    spawnLive(play, *floatJumpPool, floatJumpArray, [&](FloatJump& c, Play& P) { c.add(P, X, Y); });
}
void LevelManager::destroyFloatJump(FloatJump* G) { destroyLive(floatJumpArray, *floatJumpPool, G); }

void LevelManager::spawnFireArrow(int X, int Y) {
    spawnLive(play, *fireArrowPool, fireArrowArray, [&](FireArrow& c, Play& P) { c.add(P, X, Y); });
}
void LevelManager::destroyFireArrow(FireArrow* G) { destroyLive(fireArrowArray, *fireArrowPool, G); }

void LevelManager::spawnPot(int X, int Y) {
    spawnLive(play, *potPool, potArray, [&](Pot& p, Play& P) { p.add(P, X, Y); });
}
void LevelManager::destroyPot(Pot* G) { destroyLive(potArray, *potPool, G); }

void LevelManager::spawnDragonStone(int X, int Y) {
    spawnLive(play, *dragonStonePool, dragonStoneArray, [&](DragonStone& s, Play& P) { s.add(P, X, Y); });
}
void LevelManager::destroyDragonStone(DragonStone* G) { destroyLive(dragonStoneArray, *dragonStonePool, G); }

void LevelManager::spawnSwitch(int X, int Y, int Position) {
    spawnLive(play, *switchPool, switchArray, [&](Switch& s, Play& P) { s.add(P, X, Y, Position); });
}
void LevelManager::destroySwitch(Switch* G) { destroyLive(switchArray, *switchPool, G); }

void LevelManager::spawnBreakableBlock(int X, int Y) {
    spawnLive(play, *breakableBlockPool, breakableBlockArray, [&](BreakableBlock& b, Play& P) { b.add(P, X, Y); });
}
void LevelManager::destroyBreakableBlock(BreakableBlock* G) {
    destroyLive(breakableBlockArray, *breakableBlockPool, G);
}

void LevelManager::spawnSwitchBlock(int X, int Y) {
    spawnLive(play, *switchBlockPool, switchBlockArray, [&](SwitchBlock& b, Play& P) { b.add(P, X, Y); });
}
void LevelManager::destroySwitchBlock(SwitchBlock* G) { destroyLive(switchBlockArray, *switchBlockPool, G); }

bool LevelManager::spawnItem(std::string_view type, int X, int Y) {
    // The switches pass their mounting; every other item type T calls "spawn" + T.
    struct Named {
        std::string_view type;
        void (LevelManager::*spawn)(int, int);
    };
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
        const auto* item = std::find_if(std::begin(kItems), std::end(kItems),
                                        [type](const Named& n) { return n.type == type; });
        if (item == std::end(kItems)) return false;
        (this->*item->spawn)(X, Y);
    }
    return true;
}

} // namespace skarnel
