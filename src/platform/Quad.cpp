/*
 * Passes the untransformed local rectangle on; the renderer receives the world matrix separately.
 */
#include "platform/Quad.hpp"

#include "platform/Renderer.hpp"

namespace skarnel {

void Quad::draw(Renderer& renderer, const Matrix& world, double alpha) const {
    renderer.drawColour({0, 0, width, height}, world, colour, alpha);
}

} // namespace skarnel
