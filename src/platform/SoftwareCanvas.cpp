#include "platform/SoftwareCanvas.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Trace.hpp"

namespace skarnel {

SoftwareCanvas::SoftwareCanvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        trace("software canvas: empty size");
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        trace(std::string("software canvas: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        trace(std::string("software canvas: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

SoftwareCanvas::~SoftwareCanvas() {
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

void SoftwareCanvas::flush() const {
    if (renderer_ != nullptr) {
        SDL_RenderFlush(renderer_);
    }
}

SoftwareCanvas::Pixel SoftwareCanvas::pixel(int x, int y) const {
    if (renderer_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    SDL_RenderFlush(renderer_);
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const auto value = reinterpret_cast<const Uint32*>(row)[x];
    Pixel p;
    SDL_GetRGBA(value, surface_->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

bool SoftwareCanvas::savePng(const std::string& path) const {
    if (renderer_ == nullptr) {
        return false;
    }
    SDL_RenderFlush(renderer_);
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        trace("software canvas: cannot save " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::unique_ptr<TexturePage> SoftwareCanvas::makePage(int width, int height,
                                                      const std::uint8_t* rgba) const {
    return std::make_unique<TexturePage>(renderer_, width, height, rgba);
}

} // namespace skarnel
