#pragma once
// Draws a display tree with SDL_RenderGeometry: world transforms composed down the tree,
// consecutive quads of one atlas page, sampling mode and blend mode sent as one call, tint
// and alpha in the vertex colour.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/BlendMode.hpp"
#include "platform/Geometry.hpp"
#include "platform/Texture.hpp"

struct SDL_Renderer;

namespace skarnel {

class DisplayObject;
class QuadBatch;
class Stage;

/// Draws into the SDL renderer's current target; does not own the SDL renderer. It owns the
/// cached textures of baked quad batches, so it must be destroyed before the SDL renderer.
class Renderer final {
public:
    /// Counts of the last render().
    struct Stats {
        int drawCalls = 0;     ///< SDL_RenderGeometry calls into the frame's target
        int quads = 0;         ///< quads sent in those calls
        int bakes = 0;         ///< quad batches (re)baked into their cached texture
        int bakeDrawCalls = 0; ///< SDL_RenderGeometry calls spent on baking
        int blendChanges =
            0; ///< quads in another blend mode than the one before (a frame starts normal)
    };

    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears the current render target to opaque black and draws the stage's tree into it.
    /// Does not present.
    void render(const Stage& stage);

    /// The render targets lost their contents (SDL_RENDER_TARGETS_RESET): every baked batch
    /// is baked again when next drawn.
    void onRenderTargetsReset();
    /// The device lost every texture (SDL_RENDER_DEVICE_RESET): the cached textures are
    /// dropped and made again when next drawn. Atlas pages are the asset store's to reload.
    void onRenderDeviceReset();

    const Stats& stats() const { return stats_; }
    /// Baked batches that currently hold a cached texture.
    int cachedBatchCount() const;
    SDL_Renderer* sdl() const { return sdl_; }

    // Used by the display nodes while they draw.
    /// Draws `node` under a parent drawn with `parentWorld` and `parentAlpha`, unless it is
    /// invisible, fully transparent or scaled to zero.
    void drawChild(const DisplayObject& node, const Matrix& parentWorld, double parentAlpha);
    /// The whole region of `texture` stretched over `local`.
    void drawTexture(const Texture& texture, const Rect& local, const Matrix& world,
                     std::uint32_t colour, double alpha, bool smoothing,
                     BlendMode blend = BlendMode::Normal);
    /// A region of a page stretched over `local`; a null page draws a plain rectangle.
    void drawRegion(SDL_Texture* page, int pageWidth, int pageHeight, const TextureRegion& region,
                    const Rect& local, const Matrix& world, std::uint32_t colour, double alpha,
                    bool smoothing, BlendMode blend = BlendMode::Normal);
    /// A plain rectangle of colour 0xRRGGBB.
    void drawColour(const Rect& local, const Matrix& world, std::uint32_t colour, double alpha,
                    BlendMode blend = BlendMode::Normal);
    void drawQuadBatch(const QuadBatch& batch, const Matrix& world, double alpha);

private:
    struct Impl;
    struct Cache;

    /// Adds one quad; corners in target pixels (TL, TR, BR, BL), texture rectangle u0..u1.
    void pushQuad(SDL_Texture* page, bool smoothing, BlendMode blend,
                  const std::array<Point, 4>& corners, float u0, float v0, float u1, float v1,
                  std::uint32_t colour, double alpha);
    void flush();
    /// Makes the cached texture of `batch`; false when it cannot be made (drawn unbaked then).
    bool bake(const QuadBatch& batch, Cache& cache);
    void drawStamps(const QuadBatch& batch, const Matrix& world, double alpha);

    SDL_Renderer* sdl_;
    std::unique_ptr<Impl> impl_;
    Stats stats_;
};

} // namespace skarnel
