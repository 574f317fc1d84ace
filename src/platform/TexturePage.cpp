/*
 * Uploads raw RGBA pixels into one static SDL texture and hands out Texture values that name
 * regions of it. When construction fails, the reason is traced and texture_ is null, which valid()
 * reports.
 */
#include "platform/TexturePage.hpp"

#include <SDL.h>

#include "platform/Trace.hpp"

namespace skarnel {

TexturePage::TexturePage(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba)
    : width_(width), height_(height) {
    if (renderer == nullptr || width <= 0 || height <= 0 || rgba == nullptr) {
        trace("texture page: nothing to make a page from");
        return;
    }
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width,
                                 height);
    // SDL wants the bytes per row: four per pixel without padding, so 256 for a width of 64. A
    // failed upload also destroys the new texture, so a page without its pixels never counts as
    // valid.
    if (texture_ == nullptr || SDL_UpdateTexture(texture_, nullptr, rgba, width * 4) != 0) {
        trace(std::string("texture page: ") + SDL_GetError());
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
            texture_ = nullptr;
        }
        return;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

TexturePage::~TexturePage() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

// The result borrows texture_ and must not be drawn after this page is destroyed.
Texture TexturePage::texture(std::string name, TextureRegion region) const {
    Texture t;
    t.name = std::move(name);
    t.page = texture_;
    t.region = region;
    t.pageWidth = width_;
    t.pageHeight = height_;
    return t;
}

} // namespace skarnel
