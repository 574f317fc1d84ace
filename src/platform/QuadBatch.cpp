/*
 * Turns images into stored quads whose corners, page coordinates and bounds are worked out once,
 * in stamp(), so draw() only hands the batch over.
 */
#include "platform/QuadBatch.hpp"

#include "platform/Image.hpp"
#include "platform/Renderer.hpp"

namespace skarnel {

void QuadBatch::stamp(const Image& image) {
    const Texture* texture = image.texture();
    if (texture == nullptr) {
        return;
    }
    const Matrix m = image.transformationMatrix();
    Stamp s;
    s.page = texture->page;
    s.smoothing = image.smoothing;
    s.corners = {m.apply({0, 0}), m.apply({image.width, 0}), m.apply({image.width, image.height}),
                 m.apply({0, image.height})};
    // A region at x 64, 32 wide, on a page 256 wide gives u0 = 0.25 and u1 = 0.375. Without a page
    // size all four stay 0, which avoids dividing by zero.
    if (texture->pageWidth > 0 && texture->pageHeight > 0) {
        const auto pw = static_cast<float>(texture->pageWidth);
        const auto ph = static_cast<float>(texture->pageHeight);
        s.u0 = static_cast<float>(texture->region.x) / pw;
        s.v0 = static_cast<float>(texture->region.y) / ph;
        s.u1 = static_cast<float>(texture->region.x + texture->region.w) / pw;
        s.v1 = static_cast<float>(texture->region.y + texture->region.h) / ph;
    }
    s.colour = image.colour;
    s.alpha = image.alpha;
    const Rect r = transformedBounds(m, {0, 0, image.width, image.height});
    // The first stamp sets the bounds outright, so the default rectangle never enters the union.
    bounds_ = stamps_.empty() ? r : unite(bounds_, r);
    stamps_.push_back(s);
    ++version_;
}

void QuadBatch::clear() {
    stamps_.clear();
    bounds_ = {};
    ++version_;
}

void QuadBatch::draw(Renderer& renderer, const Matrix& world, double alpha) const {
    renderer.drawQuadBatch(*this, world, alpha);
}

} // namespace skarnel
