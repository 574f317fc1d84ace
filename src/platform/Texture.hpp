#pragma once
// A texture is a named region of an atlas page. The asset store owns every Texture and the
// pages behind them; display nodes refer to them with plain pointers.
#include <string>

struct SDL_Texture;

namespace skarnel {

struct TextureRegion {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct Texture {
    std::string name;
    SDL_Texture* page =
        nullptr;          ///< the atlas page (owned by the asset store); null for a blank texture
    TextureRegion region; ///< pixels of the page that belong to this texture
    int pageWidth = 0;    ///< size of the whole page, for texture coordinates
    int pageHeight = 0;
    /// Size in stage units (equal to the region at scale 1).
    double width() const { return region.w; }
    double height() const { return region.h; }
};

} // namespace skarnel
