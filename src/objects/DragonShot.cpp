/*
 * Turns a firing angle into a straight flight; the rotation is set after launch because launch
 * resets the body's rotation to 0.
 */
#include "objects/DragonShot.hpp"

#include <cmath>

namespace skarnel {

DragonShot::DragonShot(Game& G) : EnemyShot(G, BodyType::Kinematic, kRadius, "fireParticle", kSpeed) {
    image.scaleX = -kPictureScale;
    image.scaleY = kPictureScale;
}

void DragonShot::add(Play& P, int X, int Y, double Rotation) {
    launch(P, X, Y, {std::cos(Rotation) * speed, std::sin(Rotation) * speed});
    body.setRotation(Rotation);
    container.scaleX = 1;
}

} // namespace skarnel
