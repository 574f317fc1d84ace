#include "objects/Pickup.hpp"

#include <cmath>

#include "code/Game.hpp"
#include "states/Play.hpp"

namespace skarnel {

Pickup::Pickup(Game& G, double radius, const CallbackType& type, const char* texture)
    : circle(Shape::Circle{radius}), game(G) {
    image.setTexture(game.assets->texture(texture));
    image.readjustSize();
    image.smoothing = false;
    image.pivotX = image.width / 2;
    image.pivotY = image.height / 2;
    container.addChild(image);
    body.setRotationLocked(true);
    body.addType(type);
    body.userData().parent = this;
    body.userData().graphic = &container;
    // Solid against the player's and the world's bits only: the pickup's own group (4) is
    // in neither the player's nor the enemies' mask, so it lands on floors alone.
    circle.setFilter({groups::PICKUP, groups::PLAYER | groups::WORLD});
    body.attach(circle);
}

void Pickup::add(Play& P, int X, int Y, int ScaleX) {
    play = &P;
    body.userData().graphicUpdate = &Play::updateGraphics;
    body.setPosition({static_cast<double>(X), static_cast<double>(Y)});
    body.setVelocity({ScaleX * speed / 2, -speed});
    play->space.add(body);
    container.x = X;
    container.y = Y;
    play->objectContainer.addChild(container);
    dead = false;
}

void Pickup::hit() { dead = true; }

void Pickup::remove() {
    if (Space* space = body.space()) space->remove(body);
    container.removeFromParent();
}

} // namespace skarnel
