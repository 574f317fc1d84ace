/*
 * Signs forward speed and spin by ScaleX: 1 gives -120 units/s across and -5 rad/s.
 */
#include "objects/Axe.hpp"

namespace skarnel {

Axe::Axe(Game& G) : EnemyShot(G, BodyType::Dynamic, kRadius, "axeGoblin", kSpeed) {}

void Axe::add(Play& P, int X, int Y, int ScaleX) {
    launch(P, X, Y, {-ScaleX * speed, -kRise});
    body.setRotation(kStartRotation);
    body.setAngularVelocity(-ScaleX * kSpin);
    container.scaleX = ScaleX;
}

} // namespace skarnel
