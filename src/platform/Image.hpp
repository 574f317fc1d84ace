#pragma once
// A textured rectangle: one texture region drawn at a size, tinted by a colour.
#include <cstdint>

#include "platform/DisplayObject.hpp"
#include "platform/Texture.hpp"

namespace skarnel {

/// Shows a texture it does not own (the asset store owns textures). A null texture draws
/// nothing; a texture without a page draws a plain rectangle in the tint colour.
class Image : public DisplayObject {
public:
    /// The size comes from the texture (0 x 0 for none).
    explicit Image(const Texture* texture);

    double width = 0; ///< drawn size in local units
    double height = 0;
    std::uint32_t colour = 0xFFFFFF; ///< tint 0xRRGGBB multiplied into the texture
    bool smoothing = false;          ///< false: nearest-neighbour sampling

    const Texture* texture() const { return texture_; }
    /// Shows another texture and keeps the current size (readjustSize() takes the new one's).
    void setTexture(const Texture* texture) { texture_ = texture; }
    /// Takes the size of the current texture.
    void readjustSize();

    Rect localBounds() const override { return {0, 0, width, height}; }
    void draw(Renderer& renderer, const Matrix& world, double alpha) const override;

private:
    const Texture* texture_;
};

} // namespace skarnel
