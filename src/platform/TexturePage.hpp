#pragma once
// One texture page made from raw RGBA pixels, for tests, benchmarks and tools.
#include <cstdint>
#include <string>

#include "platform/Texture.hpp"

struct SDL_Renderer;

namespace skarnel {

/// Owns one SDL texture (blended, nearest-neighbour); it must be destroyed before the SDL
/// renderer it was made with. Textures made by texture() refer to it.
class TexturePage final {
public:
    /// rgba: width * height pixels, rows top to bottom, bytes R, G, B, A.
    TexturePage(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba);
    ~TexturePage();
    TexturePage(const TexturePage&) = delete;
    TexturePage& operator=(const TexturePage&) = delete;

    bool valid() const { return texture_ != nullptr; }
    SDL_Texture* sdl() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// A texture of a region of this page.
    Texture texture(std::string name, TextureRegion region) const;
    /// A texture of the whole page.
    Texture whole(std::string name) const {
        return texture(std::move(name), {0, 0, width_, height_});
    }

private:
    SDL_Texture* texture_ = nullptr;
    int width_;
    int height_;
};

} // namespace skarnel
