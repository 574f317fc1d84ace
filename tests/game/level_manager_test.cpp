/*
 * Loads the game with its built assets, looks tile stamps up by field name and checks that each
 * carries the expected texture, mirror signs, pivot and width. The same manager is then asked for
 * names that match no stamp and for its ending text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "managers/LevelManager.hpp"
#include "support/TestGame.hpp"

namespace skarnel {
namespace {

using testing::TestGame;

TEST(LevelManagerStamps, EveryStampIsATileCentredOnItsTextureWithItsMirror) {
    TestGame t({}, testing::Assets::Built);
    ASSERT_TRUE(t.load());
    ASSERT_TRUE(t.game->levelManager);
    LevelManager& lm = *t.game->levelManager;
    struct Case {
        const char* field;
        const char* texture;
        double scaleX, scaleY;
    };
    // A scale of -1 mirrors the texture, so one picture can serve several fields: the two cloud
    // corners share flatCornerTile2Clouds and differ just in the sign of scaleX.
    const Case cases[] = {
        {"grayBlock7", "bricks7", 1, 1},
        {"oneSideOneCornerRightDirt", "flatCornerTile2Dirt", -1, 1},
        {"oneSideOneCornerLeftCloud", "flatCornerTile2Clouds", -1, 1},
        {"oneSideOneCornerRightCloud", "flatCornerTile2Clouds", 1, 1},
        {"twoSidesCorner3Dirt", "cornerTileDirt", 1, -1},
        {"threeSides4Dirt", "peakTile3Dirt", -1, 1},
        {"centerCloud", "centerTileClouds", 1, 1},
        {"oneSide2Dirt", "flatTileDirt", 1, 1},
    };
    for (const Case& c : cases) {
        Image* s = lm.stamp(c.field);
        ASSERT_NE(s, nullptr) << c.field;
        ASSERT_TRUE(t.game->assets->hasTexture(c.texture)) << c.texture;
        EXPECT_EQ(s->texture(), t.game->assets->texture(c.texture)) << c.field;
        EXPECT_EQ(s->scaleX, c.scaleX) << c.field;
        EXPECT_EQ(s->scaleY, c.scaleY) << c.field;
        // The pivot at 10 is half the width of 20, so a negative scaleX flips the tile in place
        // instead of moving it off its cell.
        EXPECT_EQ(s->pivotX, 10);
        EXPECT_EQ(s->width, 20);
    }
    // The cloud set has no numbered variants; unknown names find nothing.
    EXPECT_EQ(lm.stamp("oneSide2Cloud"), nullptr);
    EXPECT_EQ(lm.stamp("center1Cloud"), nullptr);
    EXPECT_EQ(lm.stamp(""), nullptr);

    EXPECT_EQ(lm.congratsText->text(), "THE END");
    EXPECT_EQ(lm.congratsText->x, 240);
    EXPECT_EQ(lm.congratsText->y, 135 - 55);
    EXPECT_FALSE(lm.black->touchable);
}

} // namespace
} // namespace skarnel
