/*
 * Draws small scenes into a software canvas and checks single pixels, along with the draw calls,
 * quads, blend changes and bakes the renderer counts for a frame. Helpers build texture pages and
 * one-particle emitters, and a fixture holds the canvas, two pages, the renderer and a stage. A
 * test hangs nodes on a stage, calls render() and reads the result back through canvas.pixel().
 * The renderer draws through the canvas's SDL renderer and so has to go before it. The last test
 * saves its canvas and reads the PNG back.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/ParticleEmitter.hpp"
#include "platform/Quad.hpp"
#include "platform/QuadBatch.hpp"
#include "platform/Renderer.hpp"
#include "platform/SoftwareCanvas.hpp"
#include "platform/Stage.hpp"
#include "platform/TextField.hpp"

namespace skarnel {
namespace {

using Pixel = SoftwareCanvas::Pixel;

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

/// A page of solid texels, one colour per texel, rows top to bottom.
std::vector<std::uint8_t> texels(const std::vector<Pixel>& colours) {
    // Four bytes per texel in the order r, g, b, a, so one red texel is 255, 0, 0, 255.
    std::vector<std::uint8_t> out(colours.size() * 4);
    std::size_t i = 0;
    for (const Pixel& p : colours) {
        out[i++] = p.r;
        out[i++] = p.g;
        out[i++] = p.b;
        out[i++] = p.a;
    }
    return out;
}

/// A page of w x h texels of one colour.
std::vector<std::uint8_t> solid(int w, int h, Pixel p) {
    return texels(std::vector<Pixel>(static_cast<std::size_t>(w * h), p));
}

/// An emitter holding one still particle of `size` x `size` pixels at (x, y), in a colour
/// 0xRRGGBB at `alpha`, turned by `turn` radians, drawn in `blend`.
std::unique_ptr<ParticleEmitter> oneParticle(const Texture* texture, double x, double y,
                                             double size, std::uint32_t colour, double alpha,
                                             BlendMode blend, double turn = 0) {
    ParticleConfig c;
    c.maxParticles = 1;
    c.lifespan = 100;
    // Equal start and finish values, here and for colour and rotation below, keep the particle the
    // same at any age.
    c.startSize = c.finishSize = size;
    // Unpacks 0xRRGGBB into channels of 0..1: 0xFF0000 gives 1, 0, 0.
    const ParticleConfig::Colour tint{((colour >> 16) & 0xFF) / 255.0,
                                      ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0,
                                      alpha};
    c.startColour = c.finishColour = tint;
    c.rotationStart = c.rotationEnd = turn;
    auto e = std::make_unique<ParticleEmitter>(c, texture);
    e->blend = blend;
    e->emitterX = x;
    e->emitterY = y;
    e->start();
    // A very short step: callers render without advancing time again, and 0.001 against a lifespan
    // of 100 leaves the particle practically new.
    e->advanceTime(0.001);
    return e;
}

::testing::AssertionResult near(Pixel got, Pixel want, int tolerance = 2) {
    // Compares red, green and blue only; alpha is left out of both the check and the message. The
    // tolerance absorbs rounding in blending.
    const auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance &&
        d(got.b, want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
           << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

// Shared by the drawing tests. SetUp makes new pages and a new renderer for each test, so
// statistics and cached batches do not carry over.
struct Canvas : ::testing::Test {
    SoftwareCanvas canvas{64, 64};
    std::unique_ptr<TexturePage> quadrants; // 16 x 16: red green / blue white quarters
    std::unique_ptr<TexturePage> whitePage;
    std::unique_ptr<Renderer> renderer;
    Stage stage{64, 64};

    void SetUp() override {
        ASSERT_TRUE(canvas.valid());
        std::vector<Pixel> q;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const Pixel quarter[4] = {kRed, kGreen, kBlue, kWhite};
                // The lower half adds 2 and the right half adds 1: texel (12, 4) takes index 1,
                // green, and (4, 12) index 2, blue.
                q.push_back(quarter[(y >= 8 ? 2 : 0) + (x >= 8 ? 1 : 0)]);
            }
        }
        const auto qt = texels(q);
        quadrants = canvas.makePage(16, 16, qt.data());
        const auto w = solid(8, 8, kWhite);
        whitePage = canvas.makePage(8, 8, w.data());
        ASSERT_TRUE(quadrants->valid());
        renderer = std::make_unique<Renderer>(canvas.renderer());
    }
    void TearDown() override {
        renderer.reset(); // before the canvas's SDL renderer
        quadrants.reset();
        whitePage.reset();
    }
};

TEST_F(Canvas, RotatedScaledPivotedChildOfAMirroredParent) {
    const Texture tex = quadrants->whole("quadrants");
    Container parent;
    parent.x = 40;
    parent.y = 32;
    parent.scaleX = -1;
    Image child(&tex);
    // Scaled about its pivot (8, 8) the child is 32 x 32, and the mirrored parent puts its centre
    // at 40 - 10 = 30, so it covers x 14..46.
    child.pivotX = 8;
    child.pivotY = 8;
    child.scaleX = 2;
    child.scaleY = 2;
    child.rotation = std::numbers::pi / 2;
    child.x = 10;
    parent.addChild(child);
    stage.addChild(parent);
    renderer->render(stage);
    // Texel (u, v) lands at (30 + 2 (v - 8), 32 + 2 (u - 8)): turned a quarter clockwise
    // about its centre, then mirrored to the left of the parent's origin.
    EXPECT_TRUE(near(canvas.pixel(22, 24), kRed));
    // Solving for (22, 40) gives u = 12 and v = 4, in the page's top right quarter.
    EXPECT_TRUE(near(canvas.pixel(22, 40), kGreen));
    EXPECT_TRUE(near(canvas.pixel(38, 24), kBlue));
    EXPECT_TRUE(near(canvas.pixel(38, 40), kWhite));
    EXPECT_TRUE(near(canvas.pixel(11, 32), kBlack));
    EXPECT_TRUE(near(canvas.pixel(58, 32), kBlack)); // where it would be without the mirror
}

TEST_F(Canvas, AlphaMultipliesDownTheTreeAndTintColours) {
    const Texture tex = whitePage->whole("white");
    Container parent;
    parent.alpha = 0.5;
    Quad quad(16, 16, 0xFFFFFF);
    quad.alpha = 0.5;
    Image tinted(&tex);
    tinted.colour = 0xFF0000;
    tinted.x = 32;
    Quad hidden(16, 16, 0x00FF00);
    hidden.y = 32;
    hidden.visible = false;
    parent.addChild(quad);
    stage.addChild(parent);
    stage.addChild(tinted);
    stage.addChild(hidden);
    renderer->render(stage);
    // 0.5 x 0.5 x 255 is about 64: white at a quarter strength over black.
    EXPECT_TRUE(near(canvas.pixel(8, 8), {64, 64, 64, 255}, 3));
    EXPECT_TRUE(near(canvas.pixel(36, 4), kRed));
    EXPECT_TRUE(near(canvas.pixel(4, 40), kBlack));
    EXPECT_EQ(renderer->stats().quads, 2);
}

TEST_F(Canvas, TextGlyphsAreTintedAndPlaced) {
    BitmapFont font; // glyphs on a blank page draw as plain rectangles
    font.size = 10;
    font.lineHeight = 10;
    // The final 6 is the advance: doubled, it puts the second glyph at 4 + 12 = 16, which leaves a
    // gap at x 12..16.
    font.glyphs['I'] = Glyph{'I', {0, 0, 4, 10}, 0, 0, 6};
    TextField text(40, 10, "II", &font, 20, 0x0000FF); // twice the size: 8 x 20 glyphs, 12 apart
    text.setHAlign(HAlign::Left);
    text.setVAlign(VAlign::Top);
    text.x = 4;
    text.y = 4;
    stage.addChild(text);
    renderer->render(stage);
    EXPECT_TRUE(near(canvas.pixel(8, 14), kBlue));
    EXPECT_TRUE(near(canvas.pixel(14, 14), kBlack)); // between the glyphs
    EXPECT_TRUE(near(canvas.pixel(20, 14), kBlue));
}

struct BatchCase {
    const char* what;
    // 'a', 'b': images of pages a and b; 's': page a smoothed; 'q': quad; '+', 'n': particles
    // of page a drawn additively and normally
    std::vector<char> nodes;
    int drawCalls;
    // Counted from normal blending at the start of the frame, so opening with an additive particle
    // is already one change: +, n, +, a makes four.
    int blendChanges = 0;
};

// A run ends when the page, the smoothing or the blend mode differs from the previous quad's.
// Drawing order is kept, so later quads that would match are not pulled forward: a, b, a, b costs
// four calls.
TEST_F(Canvas, ConsecutiveQuadsOfOnePageAndModeShareOneCall) {
    const Texture a = quadrants->whole("a");
    const Texture b = whitePage->whole("b");
    const BatchCase cases[] = {
        {"many images of one page", std::vector<char>(50, 'a'), 1},
        {"two pages in runs", {'a', 'a', 'a', 'b', 'b'}, 2},
        {"two pages alternating", {'a', 'b', 'a', 'b'}, 4},
        {"a plain quad between", {'a', 'q', 'q', 'a'}, 3},
        {"a smoothed image between", {'a', 's', 'a'}, 3},
        {"additive particles in one run between images", {'a', 'a', '+', '+', '+', 'a', 'a'}, 3, 2},
        {"normally blended particles join the images' run", {'a', 'n', 'n', 'a'}, 1},
        {"blend modes alternating", {'+', 'n', '+', 'a'}, 4, 4},
        {"additive particles of two pages", {'+', 'b', '+'}, 3, 3},
    };
    for (const BatchCase& c : cases) {
        Stage s(64, 64);
        std::vector<std::unique_ptr<DisplayObject>> nodes;
        for (char k : c.nodes) {
            if (k == 'q') {
                nodes.push_back(std::make_unique<Quad>(4, 4));
            } else if (k == '+' || k == 'n') {
                nodes.push_back(oneParticle(&a, 8, 8, 4, 0xFFFFFF, 1,
                                            k == '+' ? BlendMode::Add : BlendMode::Normal));
            } else {
                // Both 'a' and 's' use page a; only the smoothing flag set below tells them apart.
                auto image = std::make_unique<Image>(k == 'b' ? &b : &a);
                image->smoothing = k == 's';
                nodes.push_back(std::move(image));
            }
            nodes.back()->x = static_cast<double>(nodes.size());
            s.addChild(*nodes.back());
        }
        renderer->render(s);
        EXPECT_EQ(renderer->stats().drawCalls, c.drawCalls) << c.what;
        EXPECT_EQ(renderer->stats().quads, static_cast<int>(c.nodes.size())) << c.what;
        EXPECT_EQ(renderer->stats().blendChanges, c.blendChanges) << c.what;
    }
}

// One particle over the backdrop and the colour it should leave. Additive blending keeps the blue
// and adds red times alpha, so half alpha gives (128, 0, 200); normal blending also halves the
// blue, giving (128, 0, 100).
struct BlendCase {
    const char* what;
    BlendMode blend;
    double alpha;
    double turn; // radians: a turned quad takes the software renderer's triangle path
    Pixel want;  // a red particle over blue (0, 0, 200)
};

TEST_F(Canvas, AdditiveParticlesBrightenWhatLiesBeneath) {
    const Texture white = whitePage->whole("white");
    const BlendCase cases[] = {
        {"additive, opaque", BlendMode::Add, 1, 0, {255, 0, 200, 255}},
        {"additive, half transparent", BlendMode::Add, 0.5, 0, {128, 0, 200, 255}},
        {"additive, turned", BlendMode::Add, 1, std::numbers::pi / 4, {255, 0, 200, 255}},
        {"additive, turned, half transparent",
         BlendMode::Add,
         0.5,
         std::numbers::pi / 4,
         {128, 0, 200, 255}},
        {"normal, half transparent", BlendMode::Normal, 0.5, 0, {128, 0, 100, 255}},
        {"normal, turned", BlendMode::Normal, 1, std::numbers::pi / 4, {255, 0, 0, 255}},
    };
    for (const BlendCase& c : cases) {
        Stage s(64, 64);
        Quad backdrop(64, 64, 0x0000C8);
        s.addChild(backdrop);
        const auto glow = oneParticle(&white, 32, 32, 16, 0xFF0000, c.alpha, c.blend, c.turn);
        s.addChild(*glow);
        // An image of the same page after it, in the same frame, is drawn normally.
        Image after(&white);
        // Half green drawn normally over blue 200 gives (0, 128, 100). If the particle's additive
        // mode leaked into this image, blue would stay at 200.
        after.colour = 0x00FF00;
        after.alpha = 0.5;
        after.x = 4;
        after.y = 4;
        s.addChild(after);
        renderer->render(s);
        EXPECT_TRUE(near(canvas.pixel(32, 32), c.want, 3)) << c.what;
        EXPECT_TRUE(near(canvas.pixel(50, 50), {0, 0, 200, 255}))
            << c.what << ": beside the particle";
        EXPECT_TRUE(near(canvas.pixel(6, 6), {0, 128, 100, 255}, 3))
            << c.what << ": the image after it";
    }
}

TEST_F(Canvas, StampsAreCopiesAndABakedBatchDrawsAsOneQuad) {
    const Texture a = quadrants->whole("a");
    const Texture b = whitePage->whole("b");
    QuadBatch batch;
    Image stampA(&a);
    stampA.pivotX = 8;
    stampA.pivotY = 8;
    stampA.scaleX = -1; // mirrored about its centre
    Image stampB(&b);
    stampB.pivotX = 4;
    stampB.pivotY = 4;
    stampB.colour = 0x00FF00;
    // 2,000 tiles 20 apart, alternating between two pages: 2,000 calls unbaked.
    for (int i = 0; i < 2000; ++i) {
        // Two images are enough for all the tiles, since stamp() copies their state of the moment.
        // Index 51 is column 1 of row 1, so stampB goes to (30, 30).
        Image& s = (i % 2 == 0) ? static_cast<Image&>(stampA) : stampB;
        s.x = 10 + (i % 50) * 20;
        s.y = 10 + (i / 50) * 20;
        batch.stamp(s);
    }
    stampA.x = 1000; // later changes do not reach the batch
    stampA.alpha = 0;
    EXPECT_EQ(batch.stampCount(), 2000u);
    stage.addChild(batch);

    renderer->render(stage);
    // Neighbouring tiles come from different pages, so none share a call. They run out to (990,
    // 790), far outside the canvas, and still count.
    EXPECT_EQ(renderer->stats().drawCalls, 2000);
    // Tile 0 (page a, mirrored): green left, red right on top; tile 1 is tinted green.
    const Pixel unbaked[] = {canvas.pixel(6, 6), canvas.pixel(14, 6), canvas.pixel(30, 10)};
    EXPECT_TRUE(near(unbaked[0], kGreen));
    EXPECT_TRUE(near(unbaked[1], kRed));
    EXPECT_TRUE(near(unbaked[2], kGreen));

    // bake() is given no renderer, so the baking happens in the next render(), whose statistics
    // show it. Drawing the 2,000 tiles into the cache does not count towards drawCalls.
    batch.bake();
    renderer->render(stage);
    EXPECT_EQ(renderer->stats().bakes, 1);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_EQ(renderer->stats().quads, 1);
    EXPECT_TRUE(near(canvas.pixel(6, 6), unbaked[0]));
    EXPECT_TRUE(near(canvas.pixel(14, 6), unbaked[1]));
    EXPECT_TRUE(near(canvas.pixel(30, 10), unbaked[2]));

    renderer->render(stage); // the cache is reused
    EXPECT_EQ(renderer->stats().bakes, 0);
    EXPECT_EQ(renderer->stats().drawCalls, 1);

    // After this kind of reset the contents of SDL target textures are lost, so the cache has to
    // be drawn again though nothing in the batch changed.
    renderer->onRenderTargetsReset();
    renderer->render(stage);
    EXPECT_EQ(renderer->stats().bakes, 1);
    EXPECT_TRUE(near(canvas.pixel(14, 6), kRed));

    // A device reset loses the textures themselves, so the cache entry is dropped at once and not
    // at the next frame.
    renderer->onRenderDeviceReset();
    EXPECT_EQ(renderer->cachedBatchCount(), 0);
    renderer->render(stage);
    EXPECT_EQ(renderer->stats().bakes, 1);
    EXPECT_TRUE(near(canvas.pixel(6, 6), kGreen));

    batch.clear(); // a change re-bakes; an empty batch draws nothing
    // stampB still stands where the loop left it at i = 1999, at (990, 790), so the batch is not
    // empty but nothing of it reaches the canvas. The batch stays baked after clear(): the change
    // costs one bake without another call to bake().
    batch.stamp(stampB);
    renderer->render(stage);
    EXPECT_EQ(renderer->stats().bakes, 1);
    EXPECT_TRUE(near(canvas.pixel(6, 6), kBlack));
}

TEST_F(Canvas, BakingInsideAFrameKeepsDrawingIntoTheFramesTarget) {
    // The game draws the stage into a stage-sized target and stretches that over the window.
    SDL_Texture* target = SDL_CreateTexture(canvas.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, 32, 32);
    ASSERT_NE(target, nullptr);
    const Texture b = whitePage->whole("b");
    Quad below(32, 32, 0x0000FF);
    QuadBatch batch;
    Image tile(&b);
    tile.colour = 0xFF0000;
    batch.stamp(tile);
    batch.bake();
    batch.x = 8;
    Quad above(4, 4, 0x00FF00);
    above.x = 24;
    above.y = 24;
    stage.addChild(below);
    stage.addChild(batch);
    stage.addChild(above);
    ASSERT_EQ(SDL_SetRenderTarget(canvas.renderer(), target), 0);
    // The batch is baked here, between drawing below and above, which means switching the render
    // target away and back in the middle of the frame. Were it not put back, above would land in
    // the wrong texture.
    renderer->render(stage);
    EXPECT_EQ(renderer->stats().bakes, 1);
    EXPECT_EQ(SDL_GetRenderTarget(canvas.renderer()), target);
    SDL_SetRenderTarget(canvas.renderer(), nullptr);
    SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(canvas.renderer());
    SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
    SDL_RenderCopy(canvas.renderer(), target, nullptr, nullptr); // 2x over the 64 x 64 canvas
    // At 2x this shows target pixel (2, 2), where only the blue quad lies.
    EXPECT_TRUE(near(canvas.pixel(4, 4), kBlue));
    EXPECT_TRUE(near(canvas.pixel(24, 8), kRed));    // the baked tile at 8..16, doubled
    EXPECT_TRUE(near(canvas.pixel(52, 52), kGreen)); // drawn after the bake, still in the target
    SDL_DestroyTexture(target);
}

TEST_F(Canvas, BakedBatchMovesAndFadesWithItsNode) {
    const Texture b = whitePage->whole("b");
    QuadBatch batch;
    Image tile(&b);
    batch.stamp(tile);
    batch.bake();
    // Position and alpha apply to the cached picture as a whole: the 8 x 8 tile moves to x 20..28,
    // y 10..18, and white at half alpha over black gives 128.
    batch.x = 20;
    batch.y = 10;
    batch.alpha = 0.5;
    stage.addChild(batch);
    renderer->render(stage);
    EXPECT_TRUE(near(canvas.pixel(4, 4), kBlack));
    EXPECT_TRUE(near(canvas.pixel(24, 14), {128, 128, 128, 255}, 3));
}

TEST_F(Canvas, DestroyedBakedBatchReleasesItsCache) {
    const Texture b = whitePage->whole("b");
    Image tile(&b);
    {
        QuadBatch batch;
        batch.stamp(tile);
        batch.bake();
        stage.addChild(batch);
        renderer->render(stage);
        EXPECT_EQ(renderer->cachedBatchCount(), 1);
    }
    // The batch is already destroyed, so this render must not reach it through the stage. The
    // cache is held by the renderer, which has given it up by the end of this call.
    renderer->render(stage);
    EXPECT_EQ(renderer->cachedBatchCount(), 0);
}

TEST(SoftwareCanvas, SavesWhatWasDrawn) {
    SoftwareCanvas canvas(8, 4);
    ASSERT_TRUE(canvas.valid());
    Stage stage(8, 4);
    Quad quad(4, 4, 0x336699);
    stage.addChild(quad);
    {
        // The renderer is gone before the pixels are read: the picture belongs to the canvas.
        Renderer renderer(canvas.renderer());
        renderer.render(stage);
    }
    EXPECT_EQ(canvas.pixel(1, 1), (Pixel{0x33, 0x66, 0x99, 255}));
    EXPECT_EQ(canvas.pixel(6, 1), kBlack);
    EXPECT_EQ(canvas.pixel(8, 0), Pixel{}); // outside
    const std::string path = std::string(SKARNEL_BINARY_DIR) + "/software_canvas_test.png";
    ASSERT_TRUE(canvas.savePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 8);
    EXPECT_EQ(loaded->h, 4);
    // RGBA32 fixes the byte order in memory to r, g, b, a on any platform, whatever format the
    // file was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    // Row 1, column 1: one pitch down and four bytes along. The pitch is used because a row may be
    // padded beyond its w x 4 bytes.
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels) + rgba->pitch + 4;
    EXPECT_EQ(px[0], 0x33);
    EXPECT_EQ(px[1], 0x66);
    EXPECT_EQ(px[2], 0x99);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    // A missing folder has to be reported as false, so a caller can tell that nothing was saved.
    EXPECT_FALSE(canvas.savePng("/nonexistent-folder/x.png"));
}

} // namespace
} // namespace skarnel
