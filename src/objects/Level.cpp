#include "objects/Level.hpp"

#include "code/Game.hpp"
#include "objects/Door.hpp"
#include "objects/PlayerBombShot.hpp"
#include "objects/PlayerShot.hpp"

namespace skarnel {

void Level::add(int LevelNumber, double Width, double Height, std::string_view) {
    levelNumber = LevelNumber;
    game.camMaxX = static_cast<int>(Width * LevelManager::kTileSize);
    game.camMaxY = static_cast<int>(Height * LevelManager::kTileSize);
    if (LevelNumber < 0 || static_cast<std::size_t>(LevelNumber) >= game.levelArray.size()) return;
    for (const LevelRow& row : game.levelArray[static_cast<std::size_t>(LevelNumber)]) {
        if (row.size() >= 4 && row[0] == "door") {
            game.levelManager->spawnDoor(levelInt(row[1]), levelInt(row[2]), levelInt(row[3]));
        }
    }
}

void Level::update() {
    LevelManager& lm = *game.levelManager;
    // From the back, since a finished object leaves its list.
    for (std::size_t i = lm.playerShotArray.size(); i-- > 0;) {
        PlayerShot* shot = lm.playerShotArray[i];
        shot->update();
        if (shot->dead) lm.destroyPlayerShot(shot);
    }
    for (std::size_t i = lm.playerBombShotArray.size(); i-- > 0;) {
        PlayerBombShot* blast = lm.playerBombShotArray[i];
        blast->update();
        if (blast->dead) lm.destroyPlayerBombShot(blast);
    }
}

void Level::remove() {
    LevelManager& lm = *game.levelManager;
    while (!lm.playerShotArray.empty()) lm.destroyPlayerShot(lm.playerShotArray.back());
    while (!lm.playerBombShotArray.empty()) lm.destroyPlayerBombShot(lm.playerBombShotArray.back());
    while (!lm.doorArray.empty()) lm.destroyDoor(lm.doorArray.back());
}

} // namespace skarnel
