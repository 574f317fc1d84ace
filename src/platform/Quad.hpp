#pragma once
// A plain coloured rectangle.
#include <cstdint>

#include "platform/DisplayObject.hpp"

namespace skarnel {

class Quad final : public DisplayObject {
public:
    Quad(double width, double height, std::uint32_t colour = 0xFFFFFF)
        : width(width), height(height), colour(colour) {}

    double width; ///< local units, from the local origin
    double height;
    std::uint32_t colour; ///< 0xRRGGBB

    Rect localBounds() const override { return {0, 0, width, height}; }
    void draw(Renderer& renderer, const Matrix& world, double alpha) const override;
};

} // namespace skarnel
