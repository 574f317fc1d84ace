/*
 * Counts arrow hits on a placed stone and turns the last one into the start of the ending. Each
 * hit lowers life and throws a particle burst; at zero the stone's picture goes, the archer is
 * halted and the congratulations call is scheduled. The win is saved on the first completion only.
 * Placing the stone again restores its life and its picture, so one object serves several rooms.
 */
#include "objects/DragonStone.hpp"

#include "code/Game.hpp"
#include "objects/Player.hpp"
#include "platform/Analytics.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {
void centre(Image& image) {
    image.readjustSize();
    image.smoothing = false;
    image.pivotX = image.width / 2;
    image.pivotY = image.height / 2;
}
} // namespace

DragonStone::DragonStone(Game& G) : game(G) {
    image.setTexture(game.assets->texture("dragonStone"));
    centre(image);
    stand.setTexture(game.assets->texture("dragonStoneStand"));
    centre(stand);
    dragon = std::make_unique<FrameAnimation>(game.assets->textures("dragonFly"), kDragonFps);
    dragon->smoothing = false;
    dragon->pivotX = dragon->width / 2;
    dragon->pivotY = dragon->height / 2;
    dragon->x = kDragonX;
    dragon->y = kDragonY;
    dragon->scaleX = -1;
    body.setRotationLocked(true);
    body.addType(game.collisionManager->stoneCb);
    body.userData().parent = this;
    body.userData().graphic = &container;
    box.setSensor(true);
    body.attach(box);
}

// The pictures are declared after the container, so they are destroyed before it; detaching them
// here keeps it from holding dead children.
DragonStone::~DragonStone() { container.removeChildren(); }

void DragonStone::add(Play& P, int X, int Y) {
    play = &P;
    body.userData().graphicUpdate = &Play::updateGraphics;
    play->placeInRoom(body, container, play->objectContainer, X, game.deviceHeight + Y);
    dead = false;
    life = kLife;
    // A broken stone has lost this picture, so it is put back on every placing, below the other
    // two.
    container.addChild(image);
    container.addChild(stand);
    container.addChild(*dragon);
    game.gameClock.add(*dragon, container.lifetime());
}

void DragonStone::hit() {
    // Hits after the sixth stop here, so the ending cannot start twice.
    if (life == 0) return;
    --life;
    const PhysicsVec p = body.position();
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    game.particleManager->spawnStoneParticle(x, y);
    if (life == 0) breakStone(x, y);
}

void DragonStone::breakStone(int x, int y) {
    ParticleManager& particles = *game.particleManager;
    // With a step of 16 the six extra bursts lie 16 units left and right and 16 and 32 units above
    // and below the centre, around the one hit has already thrown there.
    const int d = kBurstStep;
    particles.spawnStoneParticle(x - d, y);
    particles.spawnStoneParticle(x + d, y);
    particles.spawnStoneParticle(x, y - d);
    particles.spawnStoneParticle(x, y + d);
    particles.spawnStoneParticle(x, y - 2 * d);
    particles.spawnStoneParticle(x, y + 2 * d);
    image.removeFromParent();

    LevelManager& lm = *game.levelManager;
    // From here until the credits the archer takes no damage and passes no door.
    lm.beginEnding();
    if (Player* player = lm.player.get()) {
        player->setAnimation(Player::STAND);
        player->setLegAnimation(Player::STAND_LEGS);
        player->noControls = true;
        // The vertical speed is kept, so an archer hit in mid-air still falls to the floor.
        player->body.setVelocity({0, player->body.velocity().y});
    }
    // The end call belongs to this play screen: it is dropped if the screen goes first.
    game.platform.juggler.delayedCall(
        kEndDelaySeconds, [&lm] { lm.addCongratsText(); }, play->lifetime());

    SaveRecord& save = *game.saveFile;
    if (!save.beatGame()) {
        save.setBeatGame(true);
        save.flush();
        game.platform.analytics.logEvent("Game Complete");
    }
}

void DragonStone::remove() {
    if (Space* space = body.space()) space->remove(body);
    image.removeFromParent();
    stand.removeFromParent();
    game.gameClock.remove(*dragon);
    dragon->removeFromParent();
    container.removeFromParent();
}

} // namespace skarnel
