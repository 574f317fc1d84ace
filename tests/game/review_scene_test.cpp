// Draws a scene of the game's own art at 1x: tiles stamped into a baked batch, the archer's
// frames and both fonts. The PNG stays in the build folder for a human look; the test checks
// that the art comes out texel for texel (nearest sampling, no blur, no seams).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <memory>

#include "code/AssetManifest.hpp"
#include "managers/LevelManager.hpp"
#include "platform/AssetStore.hpp"
#include "platform/Image.hpp"
#include "platform/QuadBatch.hpp"
#include "platform/Renderer.hpp"
#include "platform/SoftwareCanvas.hpp"
#include "platform/SoundSystem.hpp"
#include "platform/Stage.hpp"
#include "platform/TextField.hpp"
#include "support/BuiltAssets.hpp"

namespace skarnel {
namespace {

namespace fs = std::filesystem;

SoftwareCanvas::Pixel texel(SDL_Surface* page, int x, int y) {
    SoftwareCanvas::Pixel p;
    SDL_GetRGBA(static_cast<Uint32*>(page->pixels)[y * page->pitch / 4 + x], page->format, &p.r,
                &p.g, &p.b, &p.a);
    return p;
}

TEST(ReviewScene, GameArtDrawsCrispAtOneToOne) {
    SoundSystem sound;
    SoftwareCanvas canvas(480, 270);
    const fs::path root = testing::builtAssetRoot();
    auto store = std::make_unique<AssetStore>(canvas.renderer(), root);
    store->enqueue("assets/game");
    bool done = false;
    store->loadQueue([&](double r) { done = r >= 1; });
    for (int i = 0; i < 1000 && !done; ++i)
        store->tick();
    ASSERT_TRUE(done);

    Stage stage(480, 270);
    Image sky(store->texture("skyBackgroundTile"));
    stage.addChild(sky);

    // A little room: a floor of grass-topped earth with a step, bricks on the right.
    QuadBatch tiles;
    Image grass(store->texture("flatTileDirt"));
    Image earth(store->texture("centerTile1Dirt"));
    Image brick(store->texture("bricks2"));
    for (Image* i : {&grass, &earth, &brick})
        i->pivotX = i->pivotY = 10;
    for (int c = 0; c < 24; ++c) {
        for (int r = 0; r < 3; ++r) {
            Image& img = c >= 20 ? brick : (r == 2 ? grass : earth);
            img.x = 20 * c + 10;
            img.y = 270 - 20 * r - 10;
            tiles.stamp(img);
        }
    }
    tiles.bake();
    stage.addChild(tiles);

    // The archer's pictures in a row, standing on the floor.
    std::vector<std::unique_ptr<Image>> frames;
    int x = 8;
    for (const char* name :
         {"archerWalk1", "archerWalk2", "archerWalk3", "archerWalk4", "archerJump", "archerFall",
          "archerAttackForward1", "archerAttack2Frame1", "archerAttack3Frame1", "archerHurt"}) {
        auto img = std::make_unique<Image>(store->texture(name));
        img->x = x;
        img->y = 270 - 60 - img->height;
        x += static_cast<int>(img->width) + 4;
        stage.addChild(*img);
        frames.push_back(std::move(img));
    }

    TextField title(480, 40, "SKARNEL 0123456789", &store->font(assetNames::kTitleFont), 24);
    title.y = 20;
    TextField label(480, 20, "The quick brown fox jumps over the lazy dog. ({[#$%&*]})",
                    &store->font(assetNames::kLabelFont), 8);
    label.y = 70;
    stage.addChild(title);
    stage.addChild(label);

    Renderer renderer(canvas.renderer());
    renderer.render(stage);
    const fs::path review = fs::path(SKARNEL_BINARY_DIR) / "review";
    fs::create_directories(review);
    EXPECT_TRUE(canvas.savePng((review / "asset-scene.png").string()));

    // Texel for texel: the first archer frame, and one brick tile out of the baked batch.
    SDL_Surface* page = IMG_Load((root / "game" / "game_0.png").c_str());
    ASSERT_NE(page, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(page, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(page);
    auto expectSame = [&](const Texture* t, int atX, int atY) {
        int checked = 0;
        for (int v = 0; v < t->region.h; ++v) {
            for (int u = 0; u < t->region.w; ++u) {
                const auto src = texel(rgba, t->region.x + u, t->region.y + v);
                if (src.a != 255) continue; // only opaque texels come out unblended
                const auto out = canvas.pixel(atX + u, atY + v);
                ASSERT_EQ((std::array<int, 3>{out.r, out.g, out.b}),
                          (std::array<int, 3>{src.r, src.g, src.b}))
                    << t->name << " at " << u << "," << v;
                ++checked;
            }
        }
        EXPECT_GT(checked, 0) << t->name;
    };
    expectSame(frames[0]->texture(), static_cast<int>(frames[0]->x),
               static_cast<int>(frames[0]->y));
    expectSame(brick.texture(), 20 * 22, 270 - 20);
    SDL_FreeSurface(rgba);
}

} // namespace
} // namespace skarnel
