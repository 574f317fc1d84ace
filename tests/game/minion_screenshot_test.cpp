// A picture of a room with the thread spiders and the imps, for a human look: written to the build
// folder (screens/threadSpiders.png); the test checks that the level rows placed them and
// that they are drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PlayTestGame.hpp"
#include "objects/Imp.hpp"
#include "objects/ThreadSpider.hpp"
#include "platform/Renderer.hpp"

namespace skarnel {
namespace {

using namespace testing;

TEST(MinionScreenshots, ThreadSpidersHangAndDropAndImpsFly) {
    std::string rows = floorRows(24);
    for (int r = 1; r < 14; ++r)
        rows += blockRow(0, r) + blockRow(23, r);
    rows += enemyRow("spider", 260, -200) + enemyRow("spider", 100, -220) +
            enemyRow("greenSpider", 420, -200) + enemyRow("greenSpider", 330, -230) +
            enemyRow("impHorz", 150, -120) + enemyRow("yellowImpHorz", 380, -100) +
            enemyRow("yellowImpVert", 60, -90);
    PlayTestGame g(levels(1, room(0, 24, 14, 1, rows)));
    ASSERT_TRUE(g.enter(0, 230, -38));
    LevelManager& lm = g.lm();
    ASSERT_EQ(lm.spiderArray.size(), 2u);
    ASSERT_EQ(lm.greenSpiderArray.size(), 2u);
    ASSERT_EQ(lm.impArray.size(), 1u);
    ASSERT_EQ(lm.yellowImpArray.size(), 2u);
    g.t.ticks(130); // the spider above the archer drops; the yellow imps have spat fire

    Renderer renderer(g.canvas.renderer());
    renderer.render(g.t.stage);
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(g.canvas.savePng((out / "threadSpiders.png").string()));
    EXPECT_FALSE(lm.fireballArray.empty()) << "the yellow imps' fireballs are in the air";
    const Spider& dropping = *lm.spiderArray[0];
    EXPECT_FALSE(dropping.waiting) << "the archer is below it";
    // Its grey body shows where it hangs, and the white thread runs up from it.
    const PhysicsVec at = dropping.body.position();
    const auto pixel = [&](int dx, int dy) {
        return g.canvas.pixel(static_cast<int>(at.x) + dx + static_cast<int>(g.play->world.x),
                              static_cast<int>(at.y) + dy + static_cast<int>(g.play->world.y));
    };
    bool grey = false;
    for (int dy = -8; dy <= 8 && !grey; ++dy) {
        for (int dx = -8; dx <= 8 && !grey; ++dx) {
            const SoftwareCanvas::Pixel p = pixel(dx, dy);
            grey = p.r == 0x84 && p.g == 0x7e && p.b == 0x87;
        }
    }
    EXPECT_TRUE(grey);
    const SoftwareCanvas::Pixel thread = pixel(0, -30);
    EXPECT_TRUE(thread.r == 0xff && thread.g == 0xff && thread.b == 0xff) << "the thread above it";
}

} // namespace
} // namespace skarnel
