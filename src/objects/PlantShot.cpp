/*
 * Fires the seed level against the sign of ScaleX, so 1 flies at -100, and marks it dead once out
 * of view.
 */
#include "objects/PlantShot.hpp"

#include "code/Game.hpp"

namespace skarnel {

PlantShot::PlantShot(Game& G) : EnemyShot(G, BodyType::Kinematic, kRadius, "plantShot", kSpeed) {
    body.addType(game.collisionManager->fireballCb);
}

void PlantShot::add(Play& P, int X, int Y, int ScaleX) {
    launch(P, X, Y, {-ScaleX * speed, 0});
    container.scaleX = ScaleX;
}

void PlantShot::update() {
    if (outOfView()) dead = true;
}

} // namespace skarnel
