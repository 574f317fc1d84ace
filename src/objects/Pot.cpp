/*
 * Places a breakable pot whose content is settled by add, before anything strikes it; hit then
 * marks it dead and releases particles and perhaps a heart, while remove detaches body and
 * picture.
 */
#include "objects/Pot.hpp"

#include "code/Game.hpp"
#include "states/Play.hpp"

namespace skarnel {

Pot::Pot(Game& G) : game(G) {
    image.setTexture(game.assets->texture("pot1"));
    image.readjustSize();
    image.smoothing = false;
    image.pivotX = image.width / 2;
    image.pivotY = image.height / 2;
    container.addChild(image);
    body.setRotationLocked(true);
    body.addType(game.collisionManager->potCb);
    body.userData().parent = this;
    body.userData().graphic = &container;
    circle.setSensor(true);
    circle.setFilter({groups::PICKUP, groups::PLAYER});
    body.attach(circle);
}

void Pot::add(Play& P, int X, int Y) {
    play = &P;
    body.userData().graphicUpdate = &Play::updateGraphics;
    // Y counts from the bottom of the screen, negative upward: -50 on a height of 320 gives 270.
    play->placeInRoom(body, container, play->objectContainer, X, game.deviceHeight + Y);
    dead = false;
    heart = game.random.uniform() < kHeartShare;
}

void Pot::hit(int Direction) {
    if (dead) return;
    // Set before the effects, so a second contact cannot release another heart.
    dead = true;
    game.playSound("potHit");
    const PhysicsVec p = body.position();
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    game.particleManager->spawnPotParticle(x, y);
    if (heart) game.levelManager->spawnHeart(x, y - kHeartRise, Direction);
}

void Pot::remove() {
    if (Space* space = body.space()) space->remove(body);
    container.removeFromParent();
}

} // namespace skarnel
