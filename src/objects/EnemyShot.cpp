/*
 * Builds the body and picture once, then lets each flight reuse them. launch overwrites position,
 * velocity, spin and rotation and clears dead, so nothing of the last flight carries over; remove
 * undoes only the placing and keeps the picture in its container.
 */
#include "objects/EnemyShot.hpp"

#include <cmath>

#include "code/Game.hpp"
#include "states/Play.hpp"

namespace skarnel {

EnemyShot::EnemyShot(Game& G, BodyType kind, double radius, const char* texture, double flightSpeed)
    : body(kind), circle(Shape::Circle{radius}), speed(flightSpeed), game(G) {
    body.setRotationLocked(true);
    body.addType(game.collisionManager->bulletCb);
    body.userData().parent = this;
    body.userData().graphic = &container;
    circle.setSensor(true);
    body.attach(circle);
    image.setTexture(game.assets->texture(texture));
    image.readjustSize();
    image.smoothing = false;
    image.pivotX = std::trunc(image.width / 2);
    image.pivotY = std::trunc(image.height / 2);
    image.scaleX = -1;
    container.addChild(image);
}

void EnemyShot::launch(Play& P, int X, int Y, PhysicsVec v) {
    play = &P;
    body.userData().graphicUpdate = &Play::updateGraphics;
    body.setPosition({static_cast<double>(X), static_cast<double>(Y)});
    body.setVelocity(v);
    body.setAngularVelocity(0);
    body.setRotation(0);
    P.space.add(body);
    Play::updateGraphics(body);
    P.objectContainer.addChild(container);
    dead = false;
}

bool EnemyShot::outOfView() const {
    // Before its first launch a shot has no play screen to measure against.
    if (!play) return false;
    const double x = body.position().x;
    // The world container shifts opposite to the view: at world.x -300 the visible strip starts at
    // x 300 and ends one device width further right. Height is not checked.
    const double left = -play->world.x;
    return x > game.deviceWidth + left || x < left;
}

void EnemyShot::remove() {
    if (Space* space = body.space()) space->remove(body);
    container.removeFromParent();
}

} // namespace skarnel
