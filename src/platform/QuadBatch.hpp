#pragma once
// A static batch of stamped images: each stamp copies an image as it is at that moment, and
// the batch draws them all as one node. Baked, it is drawn from a cached texture as one quad.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/DisplayObject.hpp"
#include "platform/Texture.hpp"

namespace skarnel {

class Image;

/// Holds copies only: the stamped images may change or die afterwards. The cached texture
/// of a baked batch belongs to the Renderer that draws it.
class QuadBatch final : public DisplayObject {
public:
    /// One stamped quad in the batch's coordinates.
    struct Stamp {
        SDL_Texture* page = nullptr; ///< null: a plain rectangle of the colour
        bool smoothing = false;
        std::array<Point, 4> corners;         ///< top-left, top-right, bottom-right, bottom-left
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0; ///< texture rectangle on the page, 0..1
        std::uint32_t colour = 0xFFFFFF;      ///< 0xRRGGBB tint
        double alpha = 1;
    };

    QuadBatch() = default;

    /// Copies the image's texture, size, position, pivot, scale, rotation, alpha, tint and
    /// smoothing as they are now (the image's own values; its parents do not count). An image
    /// without a texture adds nothing.
    void stamp(const Image& image);
    /// Removes every stamp.
    void clear();
    void reserve(std::size_t stamps) { stamps_.reserve(stamps); }

    /// Draws the batch from a cached texture from now on; the cache is (re)made on the next
    /// draw after any change, and after the renderer loses its render targets.
    void bake() {
        baked_ = true;
        ++version_;
    }
    /// Draws the stamps one by one again (still batched by atlas page).
    void unbake() {
        baked_ = false;
        ++version_;
    }
    bool baked() const { return baked_; }
    /// Sampling of the cached texture when it is drawn (false: nearest-neighbour).
    bool smoothing = false;

    std::size_t stampCount() const { return stamps_.size(); }
    const std::vector<Stamp>& stamps() const { return stamps_; }
    /// Changes with every stamp, clear and bake; the renderer re-bakes when it differs.
    unsigned long version() const { return version_; }

    Rect localBounds() const override { return bounds_; }
    void draw(Renderer& renderer, const Matrix& world, double alpha) const override;

private:
    std::vector<Stamp> stamps_;
    Rect bounds_;
    bool baked_ = false;
    unsigned long version_ = 0;
};

} // namespace skarnel
