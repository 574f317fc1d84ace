/*
 * Gives the shared pickup its radius, collision callback and picture, then turns and scales the
 * image.
 */
#include "objects/BombArrow.hpp"

#include <numbers>

#include "code/Game.hpp"

namespace skarnel {

BombArrow::BombArrow(Game& G) : Pickup(G, kRadius, G.collisionManager->bombArrowCb, "arrowBomb") {
    image.rotation = -std::numbers::pi / 2; // pointing up
    image.scaleX = kScale;
    image.scaleY = kScale;
}

} // namespace skarnel
