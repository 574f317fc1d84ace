// Level: the room's enemies and shots, walked in the order of the table of pooled kinds:
// spawned from the enemy rows, stepped and returned each frame, returned when the room goes.
#include <algorithm>
#include <string>

#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "managers/ParticleManager.hpp"
#include "objects/AngledShot.hpp"
#include "objects/Axe.hpp"
#include "objects/BlackKnight.hpp"
#include "objects/BlueWizard.hpp"
#include "objects/Dragon.hpp"
#include "objects/Enemies.hpp"
#include "objects/Fireball.hpp"
#include "objects/Goblin.hpp"
#include "objects/Imp.hpp"
#include "objects/Level.hpp"
#include "objects/Plant.hpp"
#include "objects/PlantShot.hpp"
#include "objects/PlayerBombShot.hpp"
#include "objects/PlayerShot.hpp"
#include "objects/SpiderBoss.hpp"
#include "objects/SwordShot.hpp"
#include "objects/ThreadSpider.hpp"
#include "objects/WallBoss.hpp"

namespace skarnel {

using kinds::Group;

void Level::spawnEnemy(const HeldRow& row) {
    if (!game.levelManager->spawnFromType(Group::Enemy, row.type, row.x, row.y))
        skipRow("enemy", row.type);
}

void Level::joinEnemies() {
    // Each kind's live list in turn, in the order of the enemies' places in the table.
    LevelManager& lm = *game.levelManager;
    enemies.clear();
    kinds::forEachInWalk<Group::Enemy>([&]<class T>() {
        const std::vector<T*>& live = lm.live<T>();
        enemies.insert(enemies.end(), live.begin(), live.end());
    });
}

void Level::destroyEnemy(Enemy& enemy) {
    // Back to the pool of the kind whose live list holds it.
    LevelManager& lm = *game.levelManager;
    kinds::forEachInWalk<Group::Enemy>([&]<class T>() {
        const std::vector<T*>& live = lm.live<T>();
        const auto it = std::find(live.begin(), live.end(), &enemy);
        if (it != live.end()) lm.destroy<T>(*it);
    });
}

void Level::updateEnemies() {
    // A copy: returning an enemy changes its live list, not this walk.
    joinEnemies();
    for (Enemy* enemy : enemies) {
        enemy->update();
        if (enemy->dead) destroyEnemy(*enemy);
    }
}

void Level::updateShots() {
    // The axes, the arrows, the bomb blasts, then the enemy shots, each list from the last to
    // the first; a finished shot leaves its burst where it ended.
    LevelManager& lm = *game.levelManager;
    kinds::forEachInWalk<Group::Shot>([&]<class T>() {
        constexpr kinds::Kind kind = kinds::kAll[kinds::rowOf<T>()];
        std::vector<T*>& live = lm.live<T>();
        for (std::size_t i = live.size(); i-- > 0;) {
            T* shot = live[i];
            if constexpr (kind.room.stepped) shot->update();
            if (!shot->dead) continue;
            if constexpr (kind.room.burst != kinds::Burst::None) {
                const PhysicsVec at = shot->body.position();
                const int x = static_cast<int>(at.x);
                const int y = static_cast<int>(at.y);
                if constexpr (kind.room.burst == kinds::Burst::White) {
                    game.particleManager->spawnShotWhiteParticle(x, y);
                } else {
                    game.particleManager->spawnShotParticle(x, y);
                }
            }
            lm.destroy<T>(shot);
        }
    });
}

void Level::removeEnemies() {
    joinEnemies();
    for (std::size_t i = enemies.size(); i-- > 0;)
        destroyEnemy(*enemies[i]);
    enemies.clear();
}

void Level::removeShots() {
    LevelManager& lm = *game.levelManager;
    kinds::forEachInWalk<Group::Shot>([&]<class T>() {
        std::vector<T*>& live = lm.live<T>();
        while (!live.empty())
            lm.destroy<T>(live.back());
    });
}

} // namespace skarnel
