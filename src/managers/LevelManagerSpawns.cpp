// LevelManager: the spawns that do more than place an object: the chests' slot lookups, the
// turret's and the imps' facings, and the boss gates, which put a beaten boss's reward chest
// in its place.
#include <vector>

#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "managers/LivePools.hpp"
#include "objects/BlackKnight.hpp"
#include "objects/BlueWizard.hpp"
#include "objects/Dragon.hpp"
#include "objects/HeartContainer.hpp"
#include "objects/Imp.hpp"
#include "objects/QuiverContainer.hpp"
#include "objects/Scorpion.hpp"
#include "objects/SpiderBoss.hpp"
#include "objects/WallBoss.hpp"
#include "states/Play.hpp"

namespace skarnel {

// ---- The chests -------------------------------------------------------------------------

int LevelManager::chestSlot(const std::vector<std::array<std::string, 2>>& slots, int X, int Y) {
    // The index returned is the slot number a chest keeps as its position. Coordinates are stored
    // as texts and compared as numbers; with duplicate rows the first wins, and -1 means that no
    // chest belongs at this point.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (levelNumber(slots[i][0]) == X && levelNumber(slots[i][1]) == Y)
            return static_cast<int>(i);
    }
    return -1;
}

// Places a chest only where heartArray lists one, and tells it its slot.
void LevelManager::spawnHeartContainer(int X, int Y) {
    const int slot = chestSlot(game.heartArray, X, Y);
    if (slot < 0) return;
    // A chest already standing closed on this slot in the room is not placed twice.
    for (const HeartContainer* chest : heartContainerArray) {
        // An opened chest does not block its slot: with slot 2 closed in the room the call ends
        // here, with slot 2 opened another chest is placed.
        if (chest->position == slot && !chest->opened) return;
    }
    livepools::spawnWith(play, heartContainerArray, *heartContainerPool,
                         [&](HeartContainer& c, Play& P) { c.add(P, X, Y, slot); });
}

// Follows the same steps as the heart chest, with quiverArray as the list. spawnScorpion also
// comes through here, so its reward point must be listed there or no chest appears.
void LevelManager::spawnQuiverContainer(int X, int Y) {
    const int slot = chestSlot(game.quiverArray, X, Y);
    if (slot < 0) return;
    for (const QuiverContainer* chest : quiverContainerArray) {
        if (chest->position == slot && !chest->opened) return;
    }
    livepools::spawnWith(play, quiverContainerArray, *quiverContainerPool,
                         [&](QuiverContainer& c, Play& P) { c.add(P, X, Y, slot); });
}

// ---- The facings ------------------------------------------------------------------------

void LevelManager::spawnWallBoss(int X, int Y, bool FaceLeft) {
    // The facing is set after add, so it has the last word over anything add sets up, and before
    // the turret enters wallBossArray.
    livepools::spawnWith(play, wallBossArray, *wallBossPool, [&](WallBoss& turret, Play& P) {
        turret.add(P, X, Y);
        turret.faceDirection(FaceLeft);
    });
}

void LevelManager::spawnImp(int X, int Y, bool Horz) {
    // spawnWith does nothing without a play screen or a free imp, so the lambda always receives
    // valid references.
    livepools::spawnWith(play, impArray, *impPool, [&](Imp& imp, Play& P) {
        imp.add(P, X, Y);
        imp.setDirection(Horz);
    });
}

void LevelManager::spawnYellowImp(int X, int Y, bool Horz) {
    // The direction follows add here as well, and the imp is listed only after both calls.
    livepools::spawnWith(play, yellowImpArray, *yellowImpPool, [&](YellowImp& imp, Play& P) {
        imp.add(P, X, Y);
        imp.setDirection(Horz);
    });
}

// ---- The boss gates ---------------------------------------------------------------------

bool LevelManager::bossBeaten(Boss Which) const { return game.saveFile->bossBeaten(Which); }

// Gives either the boss or its reward, never both. The reward has its own fixed place, so X and Y
// count only for the living boss. The saved flag is read when the spawn is called: beating the
// boss afterwards changes nothing until the next spawn.
void LevelManager::spawnSpiderBoss(int X, int Y) {
    if (bossBeaten(SpiderBoss::kBoss)) {
        spawnHighJump(SpiderBoss::kRewardX, SpiderBoss::kRewardY);
        return;
    }
    livepools::spawn(play, spiderBossArray, *spiderBossPool, X, Y);
}

// The reward is a chest, so it passes the slot lookup and the check for a closed chest already
// standing there.
void LevelManager::spawnScorpion(int X, int Y) {
    if (bossBeaten(Scorpion::kBoss))
        spawnQuiverContainer(kScorpionChestX, kScorpionChestY);
    else
        livepools::spawn(play, scorpionArray, *scorpionPool, X, Y);
}

// Once the knight is beaten, its spawn yields the float jump at the reward point.
void LevelManager::spawnBlackKnight(int X, int Y) {
    if (bossBeaten(BlackKnight::kBoss)) {
        spawnFloatJump(BlackKnight::kRewardX, BlackKnight::kRewardY);
        return;
    }
    livepools::spawn(play, blackKnightArray, *blackKnightPool, X, Y);
}

// Once the dragon is beaten, its spawn yields the fire arrow at the reward point.
void LevelManager::spawnDragon(int X, int Y) {
    if (bossBeaten(Dragon::kBoss)) {
        spawnFireArrow(Dragon::kRewardX, Dragon::kRewardY);
        return;
    }
    livepools::spawn(play, dragonArray, *dragonPool, X, Y);
}

void LevelManager::spawnBlueWizard(int X, int Y) {
    if (bossBeaten(BlueWizard::kBoss)) return; // the last boss leaves no reward
    livepools::spawn(play, blueWizardArray, *blueWizardPool, X, Y);
}

} // namespace skarnel
