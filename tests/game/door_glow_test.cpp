/*
 * Checks the particle glow of each Door, first through the scene objects and then through rendered
 * pixels. One test enters a small room with two doors and follows the glows from their place in
 * the particle container to the removal of the level. The other renders one moment with the glows
 * additive, normal and hidden, and compares pixels and renderer counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "PlayTestGame.hpp"
#include "objects/Door.hpp"
#include "platform/Renderer.hpp"

namespace skarnel {
namespace {

using testing::PlayTestGame;

TEST(DoorGlow, EveryDoorOfTheRoomGlowsInsideTheRoomAndGivesItsGlowBack) {
    PlayTestGame g(testing::levels(
        1, testing::room(0, 24, 14, 1,
                         testing::floorRows(24) +
                             "<door x=\"30\" y=\"-50\"/><door x=\"450\" y=\"-50\"/>")));
    ASSERT_TRUE(g.enter(0));
    g.t.ticks(30);
    ASSERT_EQ(g.lm().doorArray.size(), 2u);
    for (Door* door : g.lm().doorArray) {
        ASSERT_NE(door->doorParticle, nullptr);
        EXPECT_GT(door->doorParticle->numParticles(), 0);
        EXPECT_EQ(door->doorParticle->parent(), &g.play->particleContainer);
        // The emission point lies 8 units inward from the x given to the door: 30 + 8 = 38 on the
        // left, 450 - 8 = 442 on the right.
        const bool left = door->container.x == Door::kLeftWallX;
        EXPECT_EQ(door->doorParticle->emitterX + door->doorParticle->x, left ? 38 : 442);
    }
    Door* first = g.lm().doorArray.front();
    // Kept in a local because remove() clears the door's own pointer, and the glow is still
    // inspected afterwards.
    DoorParticle* glow = first->doorParticle;
    g.level().remove();
    EXPECT_EQ(first->doorParticle, nullptr);
    EXPECT_EQ(glow->numParticles(), 0);
    EXPECT_EQ(glow->parent(), nullptr);
}

/// Every pixel of the canvas after a render of the stage.
std::vector<SoftwareCanvas::Pixel> shot(Renderer& renderer, testing::PlayTestGame& g) {
    renderer.render(g.t.stage);
    std::vector<SoftwareCanvas::Pixel> out;
    for (int y = 0; y < g.canvas.height(); ++y) {
        for (int x = 0; x < g.canvas.width(); ++x)
            out.push_back(g.canvas.pixel(x, y));
    }
    return out;
}

TEST(DoorGlow, GlowsAddLightToTheRoomInOneRunOfTheFrame) {
    SKARNEL_SKIP_WITHOUT_BUILT_LEVELS();
    PlayTestGame g("");
    ASSERT_TRUE(g.enter(0));
    g.t.ticks(60);
    std::vector<DoorParticle*> glows;
    for (Door* door : g.lm().doorArray)
        glows.push_back(door->doorParticle);
    ASSERT_EQ(glows.size(), 2u);
    for (DoorParticle* glow : glows) {
        ASSERT_EQ(glow->blend, BlendMode::Add) << "its configuration asks for additive blending";
        ASSERT_GT(glow->numParticles(), 0);
    }
    // The camera shows the left door's glow.
    g.play->setCamera({0, g.game().deviceHeight - 150.0});
    Renderer renderer(g.canvas.renderer());

    // No ticks run between the three shots, so the particles stand still and differences come from
    // the blend mode or visibility set in between.
    const auto added = shot(renderer, g);
    const Renderer::Stats withAdd = renderer.stats();
    for (DoorParticle* glow : glows)
        glow->blend = BlendMode::Normal;
    const auto normal = shot(renderer, g);
    const Renderer::Stats withNormal = renderer.stats();
    for (DoorParticle* glow : glows)
        glow->visible = false;
    const auto none = shot(renderer, g);
    for (DoorParticle* glow : glows) {
        glow->visible = true;
        glow->blend = BlendMode::Add;
    }

    // Both glows form one run between the room and what is drawn above them.
    EXPECT_EQ(withAdd.blendChanges, 2);
    EXPECT_EQ(withNormal.blendChanges, 0);
    // A blend change can split a batch, so the additive frame is allowed one extra draw call for
    // each.
    EXPECT_LE(withAdd.drawCalls, withNormal.drawCalls + withAdd.blendChanges);
    EXPECT_EQ(withAdd.quads, withNormal.quads);

    int brighter = 0;
    for (std::size_t i = 0; i < added.size(); ++i) {
        const auto &a = added[i], &n = normal[i], &o = none[i];
        ASSERT_TRUE(a.r >= o.r && a.g >= o.g && a.b >= o.b)
            << "the glow never darkens, pixel " << i;
        ASSERT_TRUE(a.r >= n.r && a.g >= n.g && a.b >= n.b)
            << "adding is at least as bright, pixel " << i;
        // Where the normal glow leaves a pixel as it is without any glow, the additive one must
        // leave it too.
        if (n == o) {
            ASSERT_EQ(a, o) << "nothing else changes, pixel " << i;
        }
        if (a.r > n.r || a.g > n.g || a.b > n.b) ++brighter;
    }
    EXPECT_GT(brighter, 10) << "the glow adds its light to the wall behind it";
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    // The last render had the glows hidden, so the restored scene is drawn again before saving;
    // the returned pixels are not needed.
    shot(renderer, g);
    EXPECT_TRUE(g.canvas.savePng((out / "door_glow_room0.png").string()));
}

} // namespace
} // namespace skarnel
