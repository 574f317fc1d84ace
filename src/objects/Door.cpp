/*
 * Builds the door's sensor and pictures once; add() then sets them up for either wall and remove()
 * takes them out of the room. The glow is borrowed for each placement, so an add() needs its
 * remove() before the next one.
 */
#include "objects/Door.hpp"

#include "code/Game.hpp"
#include "states/Play.hpp"

namespace skarnel {

Door::Door(Game& G) : game(G) {
    body.setRotationLocked(true);
    // The collision manager must exist before a door is built.
    body.addType(game.collisionManager->doorCb);
    body.userData().parent = this;
    box.setSensor(true);
    body.attach(box);
    image.setTexture(game.assets->texture("openDoor"));
    image.readjustSize();
    image.smoothing = false;
    image.pivotX = image.width / 2;
    image.pivotY = image.height / 2;
    black.pivotX = black.width / 2;
    black.pivotY = black.height / 2;
    doorContainer.addChild(image);
    doorContainer.addChild(black);
    container.addChild(doorContainer);
}

void Door::add(Play& P, int Level, int X, int Y) {
    play = &P;
    level = Level;
    posY = Y;
    // Only an X of exactly 30 counts as the left wall; there the picture is mirrored and the
    // doorway moves to x -20.
    const bool leftWall = X == kLeftWallX;
    image.scaleX = leftWall ? -1 : 1;
    black.x = leftWall ? -kDoorwayX : kDoorwayX;
    const double worldY = game.deviceHeight + Y;
    play->placeInRoom(body, container, play->backObjectContainer, X, worldY);
    // The glow sits 8 units inside the room and drifts toward the wall.
    constexpr int kGlowInside = 8;    ///< units
    constexpr double kGlowDrift = 25; ///< units/s² toward the wall
    doorParticle = game.particleManager->spawnDoorParticle(
        leftWall ? X + kGlowInside : X - kGlowInside, static_cast<int>(worldY));
    if (doorParticle) doorParticle->setGravityX(leftWall ? -kGlowDrift : kGlowDrift);
}

void Door::remove() {
    game.particleManager->destoryDoorParticle(doorParticle);
    // Forgotten once handed back, as the pool may lend the same glow to another door.
    doorParticle = nullptr;
    if (Space* space = body.space()) space->remove(body);
    container.removeFromParent();
}

} // namespace skarnel
