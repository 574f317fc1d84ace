/*
 * Launches a dagger level, to the left for ScaleX 1, and marks it dead once out of view.
 */
#include "objects/SwordShot.hpp"

namespace skarnel {

SwordShot::SwordShot(Game& G)
    : EnemyShot(G, BodyType::Kinematic, kRadius, "evilKnightDagger", kSpeed) {}

void SwordShot::add(Play& P, int X, int Y, int ScaleX) {
    launch(P, X, Y, {-ScaleX * speed, 0});
    container.scaleX = ScaleX;
}

void SwordShot::update() {
    if (outOfView()) dead = true;
}

} // namespace skarnel
