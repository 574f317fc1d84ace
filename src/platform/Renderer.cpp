/*
 * Turns a walk down the display tree into runs of quads, each sent with a single
 * SDL_RenderGeometry call. The draw functions map rectangles to four target points and end in
 * pushQuad, which collects quads until the page, sampling or blend mode changes; flush then sends
 * the run. Baked batches take a detour: their stamps are drawn into a texture of their own, which
 * is then drawn as one quad until the batch's version changes. The frame and the baking share the
 * same pending arrays, so bake has to flush before it switches the render target and again before
 * it switches back.
 */
#include "platform/Renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DisplayObject.hpp"
#include "platform/Lifetime.hpp"
#include "platform/QuadBatch.hpp"
#include "platform/Stage.hpp"
#include "platform/Trace.hpp"

namespace skarnel {

namespace {

constexpr std::size_t kReservedQuads = 1024; // quads of vertex room kept between frames

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Alpha is clamped first so that a value outside 0 to 1 cannot wrap in the byte. 0x3366FF at alpha
// 0.5 gives 51, 102, 255 and 128, as 127.5 rounds up.
SDL_Color vertexColour(std::uint32_t rgb, double alpha) {
    const double a = std::clamp(alpha, 0.0, 1.0);
    return {static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
            static_cast<Uint8>(rgb & 0xFF), static_cast<Uint8>(std::lround(a * 255.0))};
}

// The order is top left, top right, bottom right, bottom left, which the texture coordinates and
// index lists in pushQuad count on. Each corner is mapped by itself, so rotation and skew are
// kept.
std::array<Point, 4> corners(const Matrix& m, const Rect& r) {
    return {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.right(), r.bottom()}),
            m.apply({r.x, r.bottom()})};
}

} // namespace

/// The cached texture of one baked batch.
struct Renderer::Cache {
    LifetimeRef alive; ///< the batch's lifetime
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;
    int width = 0;
    int height = 0;
    double originX = 0; ///< batch coordinates of the texture's top-left corner
    double originY = 0;
    // The batch version the texture was drawn from; drawQuadBatch bakes again when the batch has
    // another one.
    unsigned long version = 0;
    // Cleared when the texture object is still there but its pixels are lost.
    bool valid = false;
};

// The run of quads waiting for the next flush, with the state they share, and the baked textures.
struct Renderer::Impl {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Counted apart because a quad may take four or five vertices, so the array sizes do not give
    // it.
    int pendingQuads = 0;
    SDL_Texture* page = nullptr; ///< page of the pending quads
    bool smoothing = false;
    BlendMode blend = BlendMode::Normal; ///< of the pending quads, or of the last ones sent
    // While set, flush counts its calls as bake calls and pushQuad leaves blendChanges alone,
    // which keeps the frame's counts free of baking.
    bool baking = false;
    /// SDL's software renderer turns two-triangle quads into rectangle copies and gets a
    /// mirrored quarter turn (a transposed quad) wrong; quads that are not upright are sent
    /// to it as four triangles about their centre, which it draws with its triangle blitter.
    bool software = false;
    int maxTextureWidth = 0; ///< 0: no limit
    int maxTextureHeight = 0;
    // Keyed by address, which a later batch may come to occupy; the lifetime in the entry tells
    // whether it still belongs to the batch that made it.
    std::unordered_map<const QuadBatch*, Cache> caches;
};

Renderer::Renderer(SDL_Renderer* renderer) : sdl_(renderer), impl_(std::make_unique<Impl>()) {
    // Five vertices and twelve indices are the larger of the two quad forms, the fan built in
    // pushQuad, so this many quads fit in either form without growing the arrays.
    impl_->vertices.reserve(kReservedQuads * 5);
    impl_->indices.reserve(kReservedQuads * 12);
    SDL_RendererInfo info;
    // With no renderer or a failed query the limits stay 0 and quads take the two-triangle form.
    if (sdl_ != nullptr && SDL_GetRendererInfo(sdl_, &info) == 0) {
        impl_->maxTextureWidth = info.max_texture_width;
        impl_->maxTextureHeight = info.max_texture_height;
        impl_->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

Renderer::~Renderer() = default;

// Entries without a texture are left out: drawQuadBatch makes the entry before it bakes, and a
// failed bake can leave it empty.
int Renderer::cachedBatchCount() const {
    return static_cast<int>(
        std::count_if(impl_->caches.begin(), impl_->caches.end(),
                      [](const auto& e) { return e.second.texture != nullptr; }));
}

void Renderer::render(const Stage& stage) {
    stats_ = {};
    impl_->blend = BlendMode::Normal;
    // Frees the textures of batches that are gone. An earlier render ended with a flush, so none
    // of its quads still waits on one of them.
    std::erase_if(impl_->caches, [](const auto& e) { return !e.second.alive.alive(); });
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    drawChild(stage, Matrix{}, 1.0);
    // The last run has no later change of state to send it.
    flush();
}

// The textures themselves are kept, so bake can draw into them again if the size still fits.
void Renderer::onRenderTargetsReset() {
    for (auto& entry : impl_->caches) {
        entry.second.valid = false;
    }
}

void Renderer::onRenderDeviceReset() { impl_->caches.clear(); }

void Renderer::drawChild(const DisplayObject& node, const Matrix& parentWorld, double parentAlpha) {
    if (!node.hasVisibleArea()) {
        return;
    }
    // Alphas multiply down the tree: a node at 0.5 under a parent at 0.5 is drawn at 0.25.
    node.draw(*this, node.transformationMatrix().then(parentWorld), parentAlpha * node.alpha);
}

void Renderer::drawTexture(const Texture& texture, const Rect& local, const Matrix& world,
                           std::uint32_t colour, double alpha, bool smoothing, BlendMode blend) {
    drawRegion(texture.page, texture.pageWidth, texture.pageHeight, texture.region, local, world,
               colour, alpha, smoothing, blend);
}

void Renderer::drawRegion(SDL_Texture* page, int pageWidth, int pageHeight,
                          const TextureRegion& region, const Rect& local, const Matrix& world,
                          std::uint32_t colour, double alpha, bool smoothing, BlendMode blend) {
    if (page == nullptr) {
        drawColour(local, world, colour, alpha, blend);
        return;
    }
    // The pixel region has to be divided by the page size, so a size that was not given is asked
    // of SDL. If that fails the quad is dropped, which avoids a division by zero.
    if (pageWidth <= 0 || pageHeight <= 0) {
        SDL_QueryTexture(page, nullptr, nullptr, &pageWidth, &pageHeight);
        if (pageWidth <= 0 || pageHeight <= 0) {
            return;
        }
    }
    const auto pw = static_cast<float>(pageWidth);
    const auto ph = static_cast<float>(pageHeight);
    // A region 32 pixels wide at x 64 of a 256 pixel page runs from u 0.25 to 0.375.
    pushQuad(page, smoothing, blend, corners(world, local), static_cast<float>(region.x) / pw,
             static_cast<float>(region.y) / ph, static_cast<float>(region.x + region.w) / pw,
             static_cast<float>(region.y + region.h) / ph, colour, alpha);
}

void Renderer::drawColour(const Rect& local, const Matrix& world, std::uint32_t colour,
                          double alpha, BlendMode blend) {
    pushQuad(nullptr, false, blend, corners(world, local), 0, 0, 0, 0, colour, alpha);
}

// Stamps carry their own corners and texture coordinates, so just the matrix and the outer alpha
// are added. It serves unbaked drawing, where the matrix leads to the frame, and bake, where it is
// a plain shift.
void Renderer::drawStamps(const QuadBatch& batch, const Matrix& world, double alpha) {
    for (const QuadBatch::Stamp& s : batch.stamps()) {
        const std::array<Point, 4> c = {world.apply(s.corners[0]), world.apply(s.corners[1]),
                                        world.apply(s.corners[2]), world.apply(s.corners[3])};
        pushQuad(s.page, s.smoothing, BlendMode::Normal, c, s.u0, s.v0, s.u1, s.v1, s.colour,
                 alpha * s.alpha);
    }
}

void Renderer::drawQuadBatch(const QuadBatch& batch, const Matrix& world, double alpha) {
    if (batch.stampCount() == 0) {
        return;
    }
    if (!batch.baked()) {
        drawStamps(batch, world, alpha);
        return;
    }
    Cache& cache = impl_->caches[&batch];
    if (!cache.alive.alive()) {
        // A new entry, or one left by a destroyed batch at the same address.
        cache = Cache{};
        cache.alive = batch.lifetime();
    }
    if (!cache.valid || cache.version != batch.version()) {
        if (!bake(batch, cache)) {
            drawStamps(batch, world, alpha);
            return;
        }
    }
    // The quad lies where the texture was baked from, so it covers the same place as the stamps.
    // The tint is white because the stamps' colours are already in the texture; the batch's alpha
    // is applied here.
    const Rect area{cache.originX, cache.originY, static_cast<double>(cache.width),
                    static_cast<double>(cache.height)};
    pushQuad(cache.texture.get(), batch.smoothing, BlendMode::Normal, corners(world, area), 0, 0, 1,
             1, 0xFFFFFF, alpha);
}

// Sizes the texture, saves SDL's state, draws the stamps at the texture's origin and puts the
// state back. The cache is marked valid last, so a failure on the way leaves the entry to be tried
// again at the next draw.
bool Renderer::bake(const QuadBatch& batch, Cache& cache) {
    const Rect b = batch.localBounds();
    // Bounds are widened to whole pixels so that no edge is cut: from -2.5 to 10.25 the origin is
    // -3 and the width 14, which is 13.25 rounded up.
    const double ox = std::floor(b.x);
    const double oy = std::floor(b.y);
    const int w = static_cast<int>(std::ceil(b.right() - ox));
    const int h = static_cast<int>(std::ceil(b.bottom() - oy));
    if (w <= 0 || h <= 0) {
        return false;
    }
    if ((impl_->maxTextureWidth > 0 && w > impl_->maxTextureWidth) ||
        (impl_->maxTextureHeight > 0 && h > impl_->maxTextureHeight)) {
        trace("renderer: baked batch of " + std::to_string(w) + "x" + std::to_string(h) +
              " is larger than a texture may be; drawn unbaked");
        return false;
    }
    flush(); // the frame's pending quads go to the frame's target first
    // A texture of the right size is reused, so a batch that changes without changing size needs
    // no new one.
    if (cache.texture == nullptr || cache.width != w || cache.height != h) {
        cache.texture.reset(
            SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        if (cache.texture == nullptr) {
            trace(std::string("renderer: cannot make a baked batch texture: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(cache.texture.get(), SDL_BLENDMODE_BLEND);
        cache.width = w;
        cache.height = h;
    }

    // Switching targets can disturb the viewport, clip and scale, and the clear below changes the
    // draw colour. All are read here so that the frame can go on as before.
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetScale(sdl_, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(sdl_, &viewport);
    const bool clipped = SDL_RenderIsClipEnabled(sdl_) == SDL_TRUE;
    SDL_Rect clip;
    SDL_RenderGetClipRect(sdl_, &clip);
    Uint8 r = 0, g = 0, bl = 0, a = 0;
    SDL_GetRenderDrawColor(sdl_, &r, &g, &bl, &a);

    if (SDL_SetRenderTarget(sdl_, cache.texture.get()) != 0) {
        trace(std::string("renderer: cannot draw into a baked batch texture: ") + SDL_GetError());
        return false;
    }
    // Transparent, unlike the frame's opaque black, so the stage shows through where no stamp
    // lies.
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    // Stamps set the blend mode to normal. Keeping the frame's mode lets the next quad be compared
    // with the frame's last one for blendChanges.
    const BlendMode frameBlend = impl_->blend;
    impl_->baking = true;
    // With an origin of -3, a stamp at x -2.5 lands at 0.5. Alpha stays 1 here because
    // drawQuadBatch applies the outer alpha to the finished texture.
    drawStamps(batch, Matrix{1, 0, 0, 1, -ox, -oy}, 1.0);
    // Has to come while the cached texture is still the target and the calls still count as
    // baking.
    flush();
    impl_->baking = false;
    impl_->blend = frameBlend;

    SDL_SetRenderTarget(sdl_, previous);
    // The scale goes back first, since SDL takes the viewport and clip rectangles in scaled units.
    SDL_RenderSetScale(sdl_, scaleX, scaleY);
    SDL_RenderSetViewport(sdl_, &viewport);
    SDL_RenderSetClipRect(sdl_, clipped ? &clip : nullptr);
    SDL_SetRenderDrawColor(sdl_, r, g, bl, a);

    cache.originX = ox;
    cache.originY = oy;
    cache.version = batch.version();
    cache.valid = true;
    ++stats_.bakes;
    return true;
}

void Renderer::pushQuad(SDL_Texture* page, bool smoothing, BlendMode blend,
                        const std::array<Point, 4>& c, float u0, float v0, float u1, float v1,
                        std::uint32_t colour, double alpha) {
    Impl& im = *impl_;
    const bool blendChanges = blend != im.blend;
    // Sending the run before the new quad is added keeps the drawing order. Sampling is ignored
    // for plain quads, which have no page to sample.
    if (!im.vertices.empty() &&
        (page != im.page || (page != nullptr && smoothing != im.smoothing) || blendChanges)) {
        flush();
    }
    // The mode outlives a flush, so a change counts even when no quads are waiting.
    if (blendChanges && !im.baking) ++stats_.blendChanges;
    im.page = page;
    im.smoothing = smoothing;
    im.blend = blend;
    const SDL_Color col = vertexColour(colour, alpha);
    const int base = static_cast<int>(im.vertices.size());
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        im.vertices.push_back(
            {{static_cast<float>(c[i].x), static_cast<float>(c[i].y)}, col, {us[i], vs[i]}});
    }
    // The comparison is exact: a slight rotation or a mirrored quad is not upright.
    const bool upright = c[0].y == c[1].y && c[0].x == c[3].x && c[1].x > c[0].x && c[3].y > c[0].y;
    if (im.software && !upright) {
        im.vertices.push_back(
            {{static_cast<float>((c[0].x + c[2].x) / 2), static_cast<float>((c[0].y + c[2].y) / 2)},
             col,
             {(u0 + u1) / 2, (v0 + v1) / 2}});
        // Each side forms a triangle with the centre, vertex base + 4. With base 8 the first one
        // is 8, 9, 12.
        const int fan[12] = {base,     base + 1, base + 4, base + 1, base + 2, base + 4,
                             base + 2, base + 3, base + 4, base + 3, base,     base + 4};
        im.indices.insert(im.indices.end(), fan, fan + 12);
    } else {
        // Two triangles that share the diagonal from top left to bottom right.
        const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        im.indices.insert(im.indices.end(), quad, quad + 6);
    }
    ++im.pendingQuads;
}

void Renderer::flush() {
    Impl& im = *impl_;
    if (im.vertices.empty()) {
        return;
    }
    if (im.page != nullptr) {
        const SDL_ScaleMode wanted = im.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
        SDL_ScaleMode current = SDL_ScaleModeNearest;
        if (SDL_GetTextureScaleMode(im.page, &current) == 0 && current != wanted) {
            // SDL may apply the mode to draws it still holds: send those first.
            SDL_RenderFlush(sdl_);
            SDL_SetTextureScaleMode(im.page, wanted);
        }
        // SDL takes a texture's blend mode into each call as it is queued, so calls of
        // either mode on one page may wait in its queue together.
        const SDL_BlendMode blend = sdlBlend(im.blend);
        SDL_BlendMode pageBlend = SDL_BLENDMODE_NONE;
        if (SDL_GetTextureBlendMode(im.page, &pageBlend) == 0 && pageBlend != blend) {
            SDL_SetTextureBlendMode(im.page, blend);
        }
    } else {
        // Plain quads have no texture to carry the mode, so SDL takes it from the renderer's draw
        // state.
        SDL_SetRenderDrawBlendMode(sdl_, sdlBlend(im.blend));
    }
    SDL_RenderGeometry(sdl_, im.page, im.vertices.data(), static_cast<int>(im.vertices.size()),
                       im.indices.data(), static_cast<int>(im.indices.size()));
    if (im.baking) {
        ++stats_.bakeDrawCalls;
    } else {
        ++stats_.drawCalls;
        stats_.quads += im.pendingQuads;
    }
    im.pendingQuads = 0;
    im.vertices.clear();
    im.indices.clear();
}

} // namespace skarnel
