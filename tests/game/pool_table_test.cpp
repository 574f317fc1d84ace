// The table of pooled kinds, row by row: every level-row type text spawns its kind into its
// live list, the kinds no row names are spawned by their own operations, and once the room
// is torn down every object is back in its pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayTestGame.hpp"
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
#include "utils/ObjectPool.hpp"

namespace skarnel {
namespace {

using kinds::Group;
using testing::PlayTestGame;

/// Strict pools for the test's length: an over-full room fails instead of spawning less.
struct StrictPools {
    StrictPools() { PoolPolicy::setStrict(true); }
    ~StrictPools() { PoolPolicy::setStrict(false); }
};

const std::string kWorld =
    testing::levels(2, testing::room(0, 24, 14, 0, testing::floorRows(24)) +
                           testing::room(1, 80, 14, 0, testing::floorRows(80)));

/// Room 1 with one row for every enemy and item type text of the table, 30 units apart, and
/// the chest rows on slots of their kinds. Returns how many rows each table row got.
std::vector<std::size_t> fillRoomWithEveryType(Game& game) {
    std::vector<std::size_t> rowsOf(kinds::kCount, 0);
    std::vector<LevelRow>& rows = game.levelArray[1];
    rows.resize(1); // the header
    for (int y = 0; y < 80; ++y)
        rows.push_back({"block", "noEdge", std::to_string(y), "0", "0", "1"});
    int x = 40;
    for (std::size_t i = 0; i < kinds::kCount; ++i) {
        const kinds::Kind& kind = kinds::kAll[i];
        const bool enemy = kind.room.group == Group::Enemy;
        if (!enemy && kind.room.group != Group::Item) continue;
        for (const kinds::LevelType& type : kind.types) {
            const std::string at[2] = {std::to_string(x), "-60"};
            rows.push_back({enemy ? "enemy" : "item", std::string(type.text), at[0], at[1]});
            if (kind.name == "HeartContainer") game.heartArray.push_back({at[0], at[1]});
            if (kind.name == "QuiverContainer") game.quiverArray.push_back({at[0], at[1]});
            ++rowsOf[i];
            x += 30;
        }
    }
    return rowsOf;
}

TEST(PoolTable, EveryRowSpawnsIntoItsLiveListAndIsBackInItsPoolOnceTheRoomIsTornDown) {
    PlayTestGame g{kWorld};
    ASSERT_TRUE(g.enter(0));
    StrictPools strict;
    Game& game = g.game();
    LevelManager& lm = g.lm();
    const std::vector<std::size_t> rowsOf = fillRoomWithEveryType(game);
    Level& level = g.level();
    level.remove();
    level.add(1, 80, 14, 0);

    // The kinds that no level row names are spawned by the objects that use them.
    lm.spawnAxe(100, 100, 1);
    lm.spawnPlayerShot(100, 100, 1, false);
    lm.spawnPlayerBombShot(100, 100);
    lm.spawnFireball(100, 100, 1);
    lm.spawnPlantShot(100, 100, 1);
    lm.spawnSwordShot(100, 100, 1);
    lm.spawnDragonShot(100, 100, 0.5);
    lm.spawnPodShot(100, 100, 0.5);
    lm.spawnGreenShot(100, 100, 0.5);
    lm.spawnHeart(100, 100, 1);
    lm.spawnBombArrow(100, 100, -1);
    lm.spawnDoor(1, 30, -150);
    lm.spawnBreakableBlock(3, 3);
    lm.spawnSwitchBlock(5, 3);

    kinds::forEachKind([&]<class T>() {
        const std::size_t row = kinds::rowOf<T>();
        const std::string name(kinds::kAll[row].name);
        const std::vector<T*>& live = lm.live<T>();
        const std::size_t expected = rowsOf[row] > 0 ? rowsOf[row] : 1;
        EXPECT_EQ(live.size(), expected) << name << " objects live in the room";
        EXPECT_EQ(lm.pool<T>().available() + live.size(), lm.pool<T>().size())
            << name << " lent and live";
    });
    // Every type text reaches its own kind: the enemies are those the room's list joins.
    level.update();
    std::size_t enemyRows = 0;
    for (std::size_t i = 0; i < kinds::kCount; ++i) {
        if (kinds::kAll[i].room.group == Group::Enemy) enemyRows += rowsOf[i];
    }
    EXPECT_EQ(level.enemies.size(), enemyRows);

    level.remove();
    kinds::forEachKind([&]<class T>() {
        const std::string name(kinds::kAll[kinds::rowOf<T>()].name);
        EXPECT_TRUE(lm.live<T>().empty()) << name << " objects left in the torn-down room";
        EXPECT_EQ(lm.pool<T>().available(), lm.pool<T>().size()) << name << " objects not returned";
    });
}

TEST(PoolTable, TheTypeTextsPassTheirArgumentsToTheSpawn) {
    PlayTestGame g{kWorld};
    ASSERT_TRUE(g.enter(0));
    LevelManager& lm = g.lm();
    for (const char* type : {"wallBossLeft", "wallBossRight", "impHorz", "impVert"}) {
        EXPECT_TRUE(lm.spawnFromType(Group::Enemy, type, 200, -60)) << type;
    }
    for (const char* type : {"SwitchLeft", "SwitchRight", "SwitchTop"})
        EXPECT_TRUE(lm.spawnItem(type, 200, -60));
    EXPECT_FALSE(lm.spawnFromType(Group::Enemy, "wizard", 200, -60));
    EXPECT_FALSE(lm.spawnFromType(Group::Enemy, "Pot", 200, -60)) << "an item text is no enemy";
    EXPECT_FALSE(lm.spawnItem("skeleton", 200, -60)) << "an enemy text is no item";

    ASSERT_EQ(lm.wallBossArray.size(), 2u);
    EXPECT_FALSE(lm.wallBossArray[0]->faceLeft);
    EXPECT_TRUE(lm.wallBossArray[1]->faceLeft);
    ASSERT_EQ(lm.impArray.size(), 2u);
    EXPECT_TRUE(lm.impArray[0]->horz);
    EXPECT_FALSE(lm.impArray[1]->horz);
    // The table's mountings are the switch's own.
    EXPECT_EQ(lm.switchArray.size(), 3u);
    EXPECT_EQ(kinds::findType(Group::Item, "SwitchLeft")->arg, Switch::LEFT);
    EXPECT_EQ(kinds::findType(Group::Item, "SwitchRight")->arg, Switch::RIGHT);
    EXPECT_EQ(kinds::findType(Group::Item, "SwitchTop")->arg, Switch::TOP);
}

} // namespace
} // namespace skarnel
