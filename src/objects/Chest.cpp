/*
 * Carries a chest through one placement: place() resets the pooled object, hit() answers the
 * archer's touches and remove() takes it out of the room. Each kind supplies pay() for the opening
 * and emptyLine() for a chest that is already open; the text left in line goes to the talk box.
 * The flags opened and chestTouched decide which of the two runs.
 */
#include "objects/Chest.hpp"

#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "platform/Easing.hpp"
#include "platform/Tween.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {
constexpr double kChestLift =
    2; ///< units: the chest picture's pivot sits this far above its middle
constexpr double kChestDrop = 1; ///< units: the picture's place below the body's centre
} // namespace

Chest::Chest(Game& G, const CallbackType& type, const char* prizeTexture) : game(G) {
    chest.setTexture(game.assets->texture("chestClosed"));
    chest.readjustSize();
    chest.smoothing = false;
    chest.pivotX = chest.width / 2;
    chest.pivotY = chest.height / 2 - kChestLift;
    chest.y = kChestDrop;
    container.addChild(chest);
    heart.setTexture(game.assets->texture(prizeTexture));
    heart.readjustSize();
    heart.smoothing = false;
    heart.pivotX = heart.width / 2;
    heart.pivotY = heart.height / 2;
    body.setRotationLocked(true);
    body.addType(type);
    body.userData().parent = this;
    body.userData().graphic = &container;
    circle.setSensor(true);
    circle.setFilter({groups::PICKUP, groups::PLAYER});
    body.attach(circle);
}

void Chest::place(Play& P, int X, int Y, bool closed) {
    play = &P;
    // The old rise ends before heart.y is reset, or its tween would go on moving the prize.
    stopRise();
    heart.removeFromParent();
    heart.y = kPrizeStartY;
    opened = !closed;
    chest.setTexture(game.assets->texture(closed ? "chestClosed" : "chestOpen"));
    body.userData().graphicUpdate = &Play::updateGraphics;
    play->placeInRoom(body, container, play->objectContainer, X, game.deviceHeight + Y);
    dead = false;
    chestTouched = false;
    line = {};
}

void Chest::hit() {
    if (!opened) {
        // Set before pay(), so once showOpen() has marked the chest opened, the next touch returns
        // early instead of asking for an empty line.
        chestTouched = true;
        pay();
    } else {
        // An open chest speaks once per placement, and never after opening in this one.
        if (chestTouched) return;
        chestTouched = true;
        line = emptyLine();
    }
    // The archer says the line (one page); a chest with nothing to say leaves play running.
    if (!line.empty()) game.levelManager->openTalkText(0, std::string(line));
}

void Chest::showOpen() {
    chest.setTexture(game.assets->texture("chestOpen"));
    stopRise();
    heart.y = kPrizeStartY;
    container.addChild(heart);
    Tween rise(&heart, container.lifetime(), kPrizeRiseSeconds, easing::easeOut);
    rise.animate(&heart.y, kPrizeEndY).onComplete([this] {
        // The tween has finished, so its id is forgotten and stopRise() won't remove it a second
        // time.
        rise_ = 0;
        heart.removeFromParent();
    });
    rise_ = game.gameClock.add(std::move(rise));
    opened = true;
}

bool Chest::below(Upgrade upgrade, int level) const {
    return game.saveFile->upgradeLevel(upgrade) < level;
}

void Chest::payUpgrade(Upgrade upgrade, int level, std::string_view openingLine) {
    SaveRecord& save = *game.saveFile;
    // A record already at level 2 is left alone by a level 1 chest, and nothing is flushed; the
    // chest still opens and speaks.
    if (below(upgrade, level)) {
        save.setUpgradeLevel(upgrade, level);
        save.flush();
    }
    showOpen();
    const PhysicsVec p = body.position();
    constexpr int kBookBurstDrop = 2; ///< units below the centre
    game.particleManager->spawnBookParticle(static_cast<int>(p.x),
                                            static_cast<int>(p.y) + kBookBurstDrop);
    // Only a view is stored, so the text must outlive the placement; a string literal does.
    line = openingLine;
}

std::string_view Chest::pick(std::string_view a, std::string_view b, std::string_view c) {
    const double n = game.random.uniform();
    // A draw of 0.33 itself gives b and 0.66 gives c, so the shares are 33, 33 and 34 percent.
    return n < 0.33 ? a : n < 0.66 ? b : c;
}

void Chest::stopRise() {
    if (rise_ != 0) game.gameClock.remove(rise_);
    rise_ = 0;
}

void Chest::remove() {
    stopRise();
    if (Space* space = body.space()) space->remove(body);
    heart.removeFromParent();
    container.removeFromParent();
}

} // namespace skarnel
