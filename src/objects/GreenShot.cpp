#include "objects/GreenShot.hpp"

#include <cmath>

namespace skarnel {

GreenShot::GreenShot(Game& G) : EnemyShot(G, BodyType::Kinematic, kRadius, "daddyShot", kSpeed) {
    image.scaleX = 1; // drawn pointing right; the body's rotation turns it along its flight
}

void GreenShot::add(Play& P, int X, int Y, double Rotation) {
    launch(P, X, Y, {std::cos(Rotation) * speed, std::sin(Rotation) * speed});
    body.setRotation(Rotation);
    container.scaleX = 1;
}

} // namespace skarnel
