// LevelManager: the pools and the spawn and destroy operations made from the table of
// pooled kinds, and the spawns of level rows by their type texts.
#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "managers/LivePools.hpp"
#include "objects/AngledShot.hpp"
#include "objects/Axe.hpp"
#include "objects/BlackKnight.hpp"
#include "objects/BlueWizard.hpp"
#include "objects/BombArrow.hpp"
#include "objects/BreakableBlock.hpp"
#include "objects/Door.hpp"
#include "objects/Dragon.hpp"
#include "objects/DragonStone.hpp"
#include "objects/Enemies.hpp"
#include "objects/FireArrow.hpp"
#include "objects/Fireball.hpp"
#include "objects/FloatJump.hpp"
#include "objects/Goblin.hpp"
#include "objects/Heart.hpp"
#include "objects/HeartContainer.hpp"
#include "objects/HighJump.hpp"
#include "objects/Imp.hpp"
#include "objects/Plant.hpp"
#include "objects/PlantShot.hpp"
#include "objects/PlayerBombShot.hpp"
#include "objects/PlayerShot.hpp"
#include "objects/Pot.hpp"
#include "objects/QuiverContainer.hpp"
#include "objects/SpiderBoss.hpp"
#include "objects/Switch.hpp"
#include "objects/SwitchBlock.hpp"
#include "objects/SwordShot.hpp"
#include "objects/ThreadSpider.hpp"
#include "objects/WallBoss.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

// Maps a pooled class to the address of its spawn method. The primary template has no body, so
// asking for a class without a table row fails to compile.
template <class T> struct SpawnOf;
// The table is included several times, each time with another meaning of SKARNEL_KIND, so the
// macro is undefined after each use. A row with Class Goblin would yield
// &LevelManager::spawnGoblin here. The auto needs one single signature: an overloaded spawn name
// would not compile.
#define SKARNEL_KIND(Class, ...)                                                                   \
    template <> struct SpawnOf<Class> { static constexpr auto fn = &LevelManager::spawn##Class; };
#include "managers/PooledKinds.inc"
#undef SKARNEL_KIND

// A level row passes its position, and its type's argument to a spawn that takes one more.
template <class R>
void spawnFromRow(LevelManager& lm, R (LevelManager::*spawn)(int, int), int X, int Y, int) {
    (lm.*spawn)(X, Y);
}
// The type of the member pointer picks the overload. A is deduced from the third parameter, so for
// a bool an arg of 0 becomes false and any other value true. R lets spawns that return a pointer
// fit too; the result is dropped.
template <class R, class A>
void spawnFromRow(LevelManager& lm, R (LevelManager::*spawn)(int, int, A), int X, int Y, int arg) {
    (lm.*spawn)(X, Y, static_cast<A>(arg));
}

} // namespace

void LevelManager::buildPools() {
// The kind column is pasted into the member names: imp would give impPool and impArray, so both
// members must follow that pattern.
#define SKARNEL_KIND(Class, kind, size, ...)                                                       \
    livepools::makePool(game, kind##Pool, kind##Array, size);
#include "managers/PooledKinds.inc"
#undef SKARNEL_KIND
}

// For spawns that report nothing back. params and args arrive in parentheses so that their commas
// do not split the macro's arguments; args must lose its pair before it joins the call.
#define SKARNEL_SPAWN_DEF_PLAIN(Class, kind, params, args)                                         \
    void LevelManager::spawn##Class params {                                                       \
        livepools::spawn(play, kind##Array, *kind##Pool, SKARNEL_UNPAREN args);                    \
    }
// Hands the placed object to the caller, or null without a play screen or with an empty pool. The
// object still belongs to the pool and is valid for the caller only until its destroy.
#define SKARNEL_SPAWN_DEF_LENDS(Class, kind, params, args)                                         \
    Class* LevelManager::spawn##Class params {                                                     \
        return livepools::spawn(play, kind##Array, *kind##Pool, SKARNEL_UNPAREN args);             \
    }
// Expands to nothing: such a row needs a spawn body written by hand, while its destroy still comes
// from the macro below.
#define SKARNEL_SPAWN_DEF_OWN(Class, kind, params, args)
// The spawn column chooses the definition by name: PLAIN is pasted to SKARNEL_SPAWN_DEF_PLAIN, and
// a word without such a macro breaks the build.
#define SKARNEL_KIND(Class, kind, size, room, spawn, params, args, ...)                            \
    SKARNEL_SPAWN_DEF_##spawn(Class, kind, params,                                                 \
                              args) void LevelManager::destroy##Class(Class* G) {                  \
        destroy<Class>(G);                                                                         \
    }
#include "managers/PooledKinds.inc"
#undef SKARNEL_KIND
#undef SKARNEL_SPAWN_DEF_PLAIN
#undef SKARNEL_SPAWN_DEF_LENDS
#undef SKARNEL_SPAWN_DEF_OWN

// True means that the type text was known, not that an object was placed: the spawn's own result
// is ignored.
bool LevelManager::spawnFromType(kinds::Group group, std::string_view type, int X, int Y) {
    const auto match = kinds::findType(group, type);
    if (!match) return false;
    // Turns the row number found at run time into a class. The lambda is instantiated for each
    // kind and compares its own constant row with match->row, so for row 12 only the class of row
    // 12 is spawned.
    kinds::forEachKind([&]<class T>() {
        constexpr std::size_t row = kinds::rowOf<T>();
        // Kinds without type texts are left out at compile time, so their spawns need not fit
        // either form of spawnFromRow.
        if constexpr (!kinds::kAll[row].types.empty()) {
            if (row == match->row) spawnFromRow(*this, SpawnOf<T>::fn, X, Y, match->arg);
        }
    });
    return true;
}

} // namespace skarnel
