// Draws every particle kind's burst with the game's own configurations and pictures at a few
// moments, at 2x, into PNGs of the build folder (review/particles-*.png) for a human look.
// The check: at the end of its emission every kind shows particles around its point.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

#include "code/AssetManifest.hpp"
#include "particles/ParticleKinds.hpp"
#include "platform/AssetStore.hpp"
#include "platform/Container.hpp"
#include "platform/Quad.hpp"
#include "platform/Renderer.hpp"
#include "platform/SoftwareCanvas.hpp"
#include "platform/SoundSystem.hpp"
#include "platform/Stage.hpp"
#include "platform/TextField.hpp"
#include "platform/TickScheduler.hpp"
#include "support/BuiltAssets.hpp"

namespace skarnel {
namespace {

namespace fs = std::filesystem;

// Seven columns of 68 units take 476 of the stage's 480. Kind 8 falls in column 1 of row 1, with
// its point at x 102, y 140.
constexpr int kColumns = 7;
constexpr int kCellW = 68; // stage units
constexpr int kCellH = 90;
constexpr int kZoom = 2; // review pictures at 2x
// Also the reference colour of the check below: a pixel that differs from it counts as lit.
constexpr std::uint32_t kBackdrop = 0x222034;

TEST(ParticleReview, EveryKindBurstsVisiblyAroundItsPoint) {
    SoundSystem sound;
    SoftwareCanvas canvas(480 * kZoom, 270 * kZoom);
    auto store = std::make_unique<AssetStore>(canvas.renderer(), testing::builtAssetRoot());
    store->enqueue("assets/game");
    bool done = false;
    store->loadQueue([&](double r) { done = r >= 1; });
    // The cap turns a load that never completes into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 1000 && !done; ++i)
        store->tick();
    ASSERT_TRUE(done);

    Stage stage(480 * kZoom, 270 * kZoom);
    Container world;
    // Everything inside the world is placed in 480 x 270 stage units; only this scale brings it to
    // the canvas size.
    world.scaleX = world.scaleY = kZoom;
    stage.addChild(world);
    Quad backdrop(480, 270, kBackdrop);
    world.addChild(backdrop);

    // These vectors own the emitters and labels, while the world is only handed references. Moving
    // a unique_ptr into its vector leaves the object at the same address, so the reference given
    // earlier stays good.
    std::vector<std::unique_ptr<ParticleEmitter>> emitters;
    std::vector<std::unique_ptr<TextField>> labels;
    for (std::size_t i = 0; i < kParticleKinds.size(); ++i) {
        const ParticleKindInfo& k = kParticleKinds[i];
        const int cx = static_cast<int>(i % kColumns) * kCellW + kCellW / 2;
        const int cy = static_cast<int>(i / kColumns) * kCellH + 50;
        auto e = std::make_unique<ParticleEmitter>(store->xml(k.config), store->texture(k.texture),
                                                   0x1000u + static_cast<std::uint32_t>(i));
        e->emitterX = cx;
        e->emitterY = cy;
        if (k.rule == DirectionRule::Standard) { // a hit from the left: thrown to the right
            // The same angle and pull that a goblin burst gets for direction 1: 15 degrees above
            // the horizontal, with gravity drawing it back to the left.
            e->setEmitAngle(-std::numbers::pi / 12);
            e->setGravityX(-10);
        }
        // A bat burst changes only its sideways gravity and keeps the angle from its
        // configuration.
        if (k.rule == DirectionRule::Bat) e->setGravityX(100);
        e->start(k.emissionSeconds);
        world.addChild(*e);
        auto label = std::make_unique<TextField>(kCellW, 12, std::string(k.name),
                                                 &store->font(assetNames::kLabelFont), 8);
        label->x = cx - kCellW / 2;
        label->y = cy + 26;
        world.addChild(*label);
        emitters.push_back(std::move(e));
        labels.push_back(std::move(label));
    }

    Renderer renderer(canvas.renderer());
    const fs::path review = fs::path(SKARNEL_BINARY_DIR) / "review";
    fs::create_directories(review);
    const int moments[] = {3, 9, 20, 40, 80}; // ticks
    int ticks = 0;
    for (int moment : moments) {
        // The tick count carries over between moments, so the emitters advance by the difference:
        // 3 ticks, then 6, 11, 20 and 40 more.
        for (; ticks < moment; ++ticks) {
            for (auto& e : emitters)
                e->advanceTime(TickScheduler::kTickSeconds);
        }
        renderer.render(stage);
        char name[64];
        // Integer milliseconds at 60 ticks a second: 9 ticks give 150 and 20 give 333. Three
        // digits are a minimum, so 80 ticks print as 1333.
        std::snprintf(name, sizeof name, "particles-%03dms.png", moment * 1000 / 60);
        EXPECT_TRUE(canvas.savePng((review / name).string()));

        if (moment != 9) continue; // the end of the 0.15 s bursts
        for (std::size_t i = 0; i < emitters.size(); ++i) {
            const ParticleEmitter& e = *emitters[i];
            EXPECT_GT(e.numParticles(), 0) << kParticleKinds[i].name;
            int lit = 0;
            // The window reaches 30 units to either side, inside the 34 of half a cell, and ends
            // 20 below the point, above the label at 26, so the lettering is not counted as
            // particles.
            for (int y = static_cast<int>(e.emitterY) - 40; y < e.emitterY + 20; ++y) {
                for (int x = static_cast<int>(e.emitterX) - 30; x < e.emitterX + 30; ++x) {
                    // One canvas pixel is sampled for each stage unit.
                    const auto p = canvas.pixel(x * kZoom, y * kZoom);
                    if ((p.r << 16 | p.g << 8 | p.b) != static_cast<int>(kBackdrop)) ++lit;
                }
            }
            EXPECT_GT(lit, 3) << kParticleKinds[i].name;
        }
    }
    // Textures and caches go before the canvas's renderer.
    labels.clear();
    emitters.clear();
}

} // namespace
} // namespace skarnel
