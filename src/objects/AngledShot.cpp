/*
 * Turns an angle into a launch velocity for three shots that differ in body type, picture and
 * speed; at 0 radians the whole speed goes along x.
 */
#include "objects/AngledShot.hpp"

#include <cmath>

namespace skarnel {

void AngledShot::add(Play& P, int X, int Y, double Rotation) {
    launch(P, X, Y, {std::cos(Rotation) * speed, std::sin(Rotation) * speed});
    body.setRotation(Rotation);
}

DragonShot::DragonShot(Game& G)
    : AngledShot(G, BodyType::Kinematic, kRadius, "fireParticle", kSpeed) {
    // The negative x mirrors the picture.
    image.scaleX = -kPictureScale;
    image.scaleY = kPictureScale;
}

GreenShot::GreenShot(Game& G) : AngledShot(G, BodyType::Kinematic, kRadius, "daddyShot", kSpeed) {}

PodShot::PodShot(Game& G) : AngledShot(G, BodyType::Dynamic, kRadius, "podShot", kSpeed) {}

} // namespace skarnel
