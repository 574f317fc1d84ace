// LevelManager: the room flow: the play screen's start, doors, room changes and the
// re-entry after a death.
#include <algorithm>
#include <cmath>

#include "code/Game.hpp"
#include "code/SaveRecord.hpp"
#include "managers/LevelManager.hpp"
#include "managers/LivePools.hpp"

#include "managers/GraphicManager.hpp"
#include "objects/Door.hpp"
#include "objects/Level.hpp"
#include "objects/Player.hpp"
#include "objects/PlayerBombShot.hpp"
#include "objects/PlayerShot.hpp"
#include "platform/Stage.hpp"
#include "platform/Tween.hpp"
#include "states/Play.hpp"

namespace skarnel {

// ---- Room flow ------------------------------------------------------------------------

void LevelManager::resetRoomFlow() {
    // The other flow members may keep stale values: pending_, n and count are written before the
    // step that reads them, and next_ is read only while followUp_ is set.
    flow_ = Flow::Idle;
    followUp_ = false;
    ending = false;
}

// Nothing waits for this fade. The walk started beside it decides when the flow moves on.
void LevelManager::fadePlayer(double alpha, double seconds) {
    Tween fade(&player->container, player->container.lifetime(), seconds, easing::linear);
    fade.animate(&player->container.alpha, alpha);
    game.platform.juggler.add(std::move(fade));
}

// The target is a world x, not a distance, and the time is fixed, so a longer way means a faster
// walk. The next step of the flow hangs on done alone.
void LevelManager::walkPlayer(double to, std::function<void()> done) {
    Body& body = player->body;
    Tween walk(&body, player->container.lifetime(), kWalkSeconds, easing::linear);
    // Capturing the reference binds the lambdas to the player's own Body, so they remain valid
    // after this method returns.
    walk.animate([&body] { return body.position().x; },
                 [&body](double x) {
                     // y is read afresh at each step, so a change of height during the walk is
                     // kept.
                     body.setPosition({x, body.position().y});
                 },
                 to)
        .onComplete(std::move(done));
    game.platform.juggler.add(std::move(walk));
}

void LevelManager::enterPlayer() {
    player->noControls = true;
    const int entryX = game.saveFile->lastDoorX();
    const double x = player->body.position().x;
    n = entryX < 0 ? x + kEnterWalk : x - kEnterWalk;
    fadePlayer(1, kWalkSeconds);
    // Set before entryDone can run, because that puts the flow back to Idle. Meanwhile changeLevel
    // stores a request in next_ instead of starting a second change.
    flow_ = Flow::WalkOut;
    if (entryX == kNewGameDoorX) {
        player->container.scaleX = 1;
        entryDone();
        return;
    }
    player->container.scaleX = entryX < 100 ? 1 : -1;
    walkPlayer(n, [this] { entryDone(); });
}

// A link row holds room, x and y of the door touched in 0 to 2, and room, x and y of the
// destination in 3 to 5. The player walks out, and the walk's completion starts the change.
void LevelManager::hitDoor(int LevelNumber, int X, int Y) {
    // The noControls flag and the flow state set below make repeated contacts with the same door
    // fall out here.
    if (!playLive() || player == nullptr || player->noControls || player->dead || ending ||
        flow_ != Flow::Idle)
        return;
    const auto& links = game.doorArray;
    auto row = std::find_if(links.begin(), links.end(), [&](const std::array<int, 6>& r) {
        return r[0] == LevelNumber && r[1] == X && r[2] == Y;
    });
    if (row == links.end()) {
        trace("hitDoor: no link for the door of room " + std::to_string(LevelNumber) + " at (" +
              std::to_string(X) + ", " + std::to_string(Y) + ")");
        return;
    }
    // Kept as an index so that the walk's completion can look the link up again.
    count = static_cast<int>(row - links.begin());
    player->noControls = true;
    player->body.setVelocity({0, 0});
    const std::array<int, 6>& link = *row;
    const double x = player->body.position().x;
    // The direction comes from the destination: arriving at a left wall means leaving this room to
    // the right, so x grows.
    n = link[4] == Door::kLeftWallX ? x + kDoorWalk : x - kDoorWalk;
    flow_ = Flow::DoorWalk;
    // Cleared for this walk. A changeLevel call during it may set the flag, and the completion
    // below carries it into the change.
    pending_.resetLife = false;
    fadePlayer(0, kDoorFadeSeconds);
    walkPlayer(n, [this] {
        const std::array<int, 6>& r = game.doorArray.at(static_cast<std::size_t>(count));
        const int entryX = r[4] == Door::kLeftWallX ? kLeftWallEntryX : r[4] + kDoorEntryOffset;
        startChange({r[3], entryX, r[5] + kDoorEntryDrop, pending_.resetLife});
    });
}

// Only an idle flow starts a change at once. Otherwise the request is merged or queued, so two
// covers never run together; without a live play screen or during the ending it is dropped.
void LevelManager::changeLevel(int LevelNumber, int X, int Y, bool ResetLife) {
    if (ending || !playLive()) return;
    switch (flow_) {
    case Flow::Idle:
        startChange({LevelNumber, X, Y, ResetLife});
        return;
    case Flow::DoorWalk:
    case Flow::CoverIn:
        // Before the rebuild: this change's target stands, the refill joins it.
        pending_.resetLife = pending_.resetLife || ResetLife;
        return;
    case Flow::CoverOut:
    case Flow::WalkOut:
        // After the rebuild: the call runs once the walk-out is over.
        if (followUp_)
            next_.resetLife = next_.resetLife || ResetLife;
        else
            next_ = {LevelNumber, X, Y, ResetLife};
        // The first request in this phase fixes the target and later ones can only add the refill:
        // room 4 without refill, then room 7 with it, leads to room 4 with a refill.
        followUp_ = true;
        return;
    }
}

void LevelManager::startChange(const Change& change) {
    flow_ = Flow::CoverIn;
    pending_ = change;
    // Made transparent before it is added, so the cover starts from nothing instead of its last
    // alpha.
    black->alpha = 0;
    play->uiContainer.addChild(*black);
    Tween cover(black.get(), black->lifetime(), kWalkSeconds, easing::linear);
    cover.animate(&black->alpha, 1.0).onComplete([this] { rebuild(); });
    game.gameClock.add(std::move(cover));
}

void LevelManager::rebuild() {
    // Read only now, so a refill requested at any time during the cover still counts.
    const Change change = pending_;
    // A pause veil left on by the pause box's Reset goes while the cover hides the room.
    game.platform.juggler.removeTweens(pauseVeil.get());
    pauseVeil->removeFromParent();
    game.graphicManager->cleanUp();
    congratsText->removeFromParent();
    // The same player and level objects serve each room: both are removed before being added
    // again, the level first and the player into it.
    player->remove();
    level->remove();
    const std::vector<LevelRow>& rows = game.levelArray.at(static_cast<std::size_t>(change.level));
    // Row 0 is the room's header, whose columns 2 to 4 go to the level. A missing room, row or
    // column throws through at().
    const LevelRow& header = rows.at(0);
    level->add(change.level, levelInt(header.at(2)), levelInt(header.at(3)),
               levelInt(header.at(4)));
    if (change.resetLife) game.life = 3;
    SaveRecord& save = *game.saveFile;
    // The entry point and room are set before the flush, so the new room is what gets stored.
    // enterPlayer later takes its direction from this door x.
    save.setLastDoorX(change.x);
    save.setLastDoorY(change.y);
    save.setLevelNumber(change.level);
    save.markExplored(change.level);
    save.flush();
    player->add(change.x, change.y);
    const double x = player->body.position().x;
    // Measured after player->add, from the new position, and used by walkOut once the cover is
    // gone. A negative entry x lies left of the room, so the walk goes right.
    n = change.x < 0 ? x + kExitWalk : x - kExitWalk;
    flow_ = Flow::CoverOut;
    Tween uncover(black.get(), black->lifetime(), kWalkSeconds, easing::linear);
    uncover.animate(&black->alpha, 0.0).onComplete([this] { walkOut(); });
    game.gameClock.add(std::move(uncover));
}

void LevelManager::walkOut() {
    flow_ = Flow::WalkOut;
    fadePlayer(1, kWalkSeconds);
    black->removeFromParent();
    // pending_ still describes this room: requests made since the rebuild went to next_.
    const int entryX = pending_.x;
    if (entryX == kNewGameDoorX) {
        player->container.scaleX = 1;
        entryDone();
        return;
    }
    player->container.scaleX = entryX == kLeftWallEntryX ? 1 : -1;
    walkPlayer(n, [this] { entryDone(); });
}

void LevelManager::entryDone() {
    // Idle comes first because startChange below sets the flow to CoverIn; the other order would
    // overwrite that.
    flow_ = Flow::Idle;
    if (followUp_) {
        // A change was asked for during the walk-out (a death): it runs now.
        followUp_ = false;
        startChange(next_);
        return;
    }
    if (player->dead) return; // the death's own re-entry follows
    // Controls return only here, with no further change waiting and the player alive.
    player->noControls = false;
    player->playerIn();
}

} // namespace skarnel
