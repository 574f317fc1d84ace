// The validator's names of enemies and items are the game's: each spawns the kind whose pool
// bounds it, and the bound is that pool's size.
#include "Tables.hpp"

#include <gtest/gtest.h>

namespace skarnel::world {
namespace {

TEST(Tables, EveryEnemyAndItemNameSpawnsTheGamesKindAndIsBoundByItsPool) {
    const std::pair<const std::vector<PooledName>*, kinds::Group> groups[] = {
        {&enemyTypes(), kinds::Group::Enemy},
        {&itemTypes(), kinds::Group::Item},
    };
    for (const auto& [table, group] : groups) {
        for (const PooledName& name : *table) {
            const auto match = kinds::findType(group, name.name);
            ASSERT_TRUE(match) << name.name << " spawns nothing in the game";
            EXPECT_EQ(kinds::kAll[match->row].name, name.pool) << name.name;
            EXPECT_GT(name.limit, 0) << name.name;
            EXPECT_EQ(static_cast<std::size_t>(name.limit), kinds::kAll[match->row].poolSize)
                << name.name;
        }
    }
}

} // namespace
} // namespace skarnel::world
