#pragma once
// An off-screen RGBA image with a software SDL renderer drawing into it: headless frames,
// screenshots and pixel checks.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/TexturePage.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace skarnel {

/// Owns its surface and the software renderer on it (the renderer goes first). Whatever was
/// made with renderer() (texture pages, a Renderer with baked caches) must go before it.
class SoftwareCanvas final {
public:
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool valid() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }

    /// Finishes every pending draw, so that surface() holds the frame.
    void flush() const;
    /// The pixel at (x, y) after every pending draw; transparent black outside the canvas.
    Pixel pixel(int x, int y) const;
    /// Writes the canvas as a PNG file; false (traced) on failure.
    bool savePng(const std::string& path) const;
    /// A texture page of this canvas's renderer from raw RGBA pixels.
    std::unique_ptr<TexturePage> makePage(int width, int height, const std::uint8_t* rgba) const;

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace skarnel
