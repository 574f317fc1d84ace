/*
 * Hands the renderer its texture with a local rectangle of width by height, first sized from the
 * texture; without one, readjustSize gives zero and nothing is drawn.
 */
#include "platform/Image.hpp"

#include "platform/Renderer.hpp"

namespace skarnel {

Image::Image(const Texture* texture) : texture_(texture) { readjustSize(); }

void Image::readjustSize() {
    width = texture_ != nullptr ? texture_->width() : 0;
    height = texture_ != nullptr ? texture_->height() : 0;
}

void Image::draw(Renderer& renderer, const Matrix& world, double alpha) const {
    if (texture_ != nullptr) {
        renderer.drawTexture(*texture_, {0, 0, width, height}, world, colour, alpha, smoothing);
    }
}

} // namespace skarnel
