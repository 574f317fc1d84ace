// Frame cost of the renderer on the headless software canvas: a room's tile layer (2,000
// stamped 20 x 20 tiles in one baked quad batch) under 300 moving images of one atlas page.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/QuadBatch.hpp"
#include "platform/Renderer.hpp"
#include "platform/SoftwareCanvas.hpp"
#include "platform/Stage.hpp"

namespace skarnel {
namespace {

constexpr int kStageWidth = 480;  // logical stage, units
constexpr int kStageHeight = 270;
constexpr int kTiles = 2000;
constexpr int kTilesPerRow = 50;
constexpr int kTileSize = 20;     // units
constexpr int kMovers = 300;
constexpr int kAtlasSize = 128;   // texels

/// An atlas of 16 x 16 cells of varied colours, 8 x 8 cells to a side.
std::vector<std::uint8_t> atlasPixels() {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kAtlasSize * kAtlasSize * 4));
    for (int y = 0; y < kAtlasSize; ++y) {
        for (int x = 0; x < kAtlasSize; ++x) {
            auto* p = &px[static_cast<std::size_t>((y * kAtlasSize + x) * 4)];
            p[0] = static_cast<std::uint8_t>(x * 2);
            p[1] = static_cast<std::uint8_t>(y * 2);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 4);
            p[3] = (x % 16 == 0 || y % 16 == 0) ? 0 : 255; // a transparent seam per cell
        }
    }
    return px;
}

void BM_FrameWithBakedTilesAndMovingImages(benchmark::State& state) {
    SoftwareCanvas canvas(kStageWidth, kStageHeight);
    const auto pixels = atlasPixels();
    auto atlas = canvas.makePage(kAtlasSize, kAtlasSize, pixels.data());
    std::vector<Texture> cells;
    for (int i = 0; i < 64; ++i) {
        cells.push_back(atlas->texture("cell", {(i % 8) * 16, (i / 8) * 16, 16, 16}));
    }
    Texture tileTexture = atlas->texture("tile", {0, 0, kTileSize, kTileSize});

    Stage stage(kStageWidth, kStageHeight);
    Container world;
    QuadBatch tiles;
    Image stamp(&tileTexture);
    stamp.pivotX = kTileSize / 2.0;
    stamp.pivotY = kTileSize / 2.0;
    tiles.reserve(kTiles);
    for (int i = 0; i < kTiles; ++i) {
        stamp.x = kTileSize / 2.0 + (i % kTilesPerRow) * kTileSize;
        stamp.y = kTileSize / 2.0 + (i / kTilesPerRow) * kTileSize;
        stamp.rotation = (i % 4) * 1.5707963267948966;
        stamp.scaleX = (i % 3 == 0) ? -1 : 1;
        tiles.stamp(stamp);
    }
    if (state.range(0) != 0) {
        tiles.bake();
    }
    world.addChild(tiles);
    std::vector<std::unique_ptr<Image>> movers;
    for (int i = 0; i < kMovers; ++i) {
        movers.push_back(std::make_unique<Image>(&cells[static_cast<std::size_t>(i % 64)]));
        movers.back()->pivotX = 8;
        movers.back()->pivotY = 8;
        world.addChild(*movers.back());
    }
    stage.addChild(world);

    Renderer renderer(canvas.renderer());
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60.0;
        world.x = -100 - 50 * std::sin(t); // the camera pans over the room
        world.y = -100 - 30 * std::cos(t);
        for (int i = 0; i < kMovers; ++i) {
            Image& m = *movers[static_cast<std::size_t>(i)];
            m.x = 100 + std::fmod(i * 37.0 + t * 60.0, 500.0);
            m.y = 100 + std::fmod(i * 23.0 + t * 30.0, 300.0);
            m.scaleX = (i % 2 == 0) ? 1 : -1;
        }
        renderer.render(stage);
        canvas.pixel(0, 0); // waits for the software renderer to finish the frame
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["quads"] = renderer.stats().quads;
}
// Argument 1: the tile layer baked (as the game draws it); 0: stamps drawn one by one.
BENCHMARK(BM_FrameWithBakedTilesAndMovingImages)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace skarnel
