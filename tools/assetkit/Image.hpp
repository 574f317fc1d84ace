#pragma once
// An RGBA picture in memory and the deterministic PNG writer every tool uses.
#include <cstdint>
#include <string>
#include <vector>

namespace skarnel::assetkit {

/// A colour packed as 0xRRGGBBAA.
using Rgba = std::uint32_t;

constexpr Rgba kTransparent = 0x00000000u;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels; ///< row-major, width * height

    Image() = default;
    Image(int w, int h, Rgba fillColour = kTransparent)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fillColour) {}

    Rgba at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void set(int x, int y, Rgba c) { pixels[static_cast<std::size_t>(y) * width + x] = c; }
    /// Copies `src` with its top-left at (x, y); pixels outside this image are dropped.
    void blit(const Image& src, int x, int y);
    bool operator==(const Image&) const = default;
};

/// The PNG bytes of an image: 8-bit RGBA, no filter, zlib level 9, no time or text chunks,
/// so the same picture always gives the same bytes.
std::vector<std::uint8_t> encodePng(const Image& image);

/// Writes `bytes` to `path`, creating its folder; throws std::runtime_error on failure.
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
void writeFile(const std::string& path, const std::string& text);

} // namespace skarnel::assetkit
