#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/StageSize.hpp"

namespace skarnel {
namespace {

struct StageCase {
    int screenW, screenH;
    int stageW, stageH;
};

TEST(StageSize, FollowsTheQuarterRuleForEveryScreen) {
    const StageCase cases[] = {
        {1920, 1080, 480, 270}, {1280, 720, 480, 270},  {2048, 1536, 480, 360},
        {1280, 800, 480, 300},  {2520, 1080, 630, 270}, {2340, 1080, 585, 270},
        {1024, 600, 480, 281},  {2960, 1440, 555, 270}, {800, 480, 480, 288},
        {1366, 768, 480, 270},  {2732, 2048, 480, 359},
    };
    for (const auto& c : cases) {
        const StageSize s = logicalStageSize(c.screenW, c.screenH);
        EXPECT_EQ(s.width, c.stageW) << c.screenW << "x" << c.screenH;
        EXPECT_EQ(s.height, c.stageH) << c.screenW << "x" << c.screenH;
        EXPECT_DOUBLE_EQ(s.aspectRatio, static_cast<double>(c.screenW) / c.screenH);
    }
}

TEST(StageSize, TheStageKeepsSquarePixelsInAnyWindowWithBarsWhereTheShapesDiffer) {
    struct Case {
        int outW, outH, stageW, stageH;
        StageView view;
    };
    const Case cases[] = {
        {1920, 1080, 480, 270, {0, 0, 1920, 1080}},  // the screen the stage was sized for
        {1024, 600, 480, 281, {0, 0, 1024, 600}},    // a bar under one stage pixel is filled
        {1920, 800, 480, 270, {249, 0, 1422, 800}},  // a window made wider: bars at the sides
        {1000, 1000, 480, 270, {0, 218, 1000, 563}}, // made square: bars above and below
        {1280, 720, 480, 360, {160, 0, 960, 720}},   // a 4:3 stage in a 16:9 window
        {0, 0, 480, 270, {0, 0, 0, 0}},              // no window to draw in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
        const StageView v = letterbox(c.outW, c.outH, c.stageW, c.stageH);
        EXPECT_EQ(v.x, c.view.x);
        EXPECT_EQ(v.y, c.view.y);
        EXPECT_EQ(v.width, c.view.width);
        EXPECT_EQ(v.height, c.view.height);
        if (v.width > 0 && v.height > 0) {
            // Square pixels: the two magnifications differ by less than a pixel's worth.
            const double sx = static_cast<double>(v.width) / c.stageW;
            const double sy = static_cast<double>(v.height) / c.stageH;
            EXPECT_LT(std::abs(sx - sy) * std::max(c.stageW, c.stageH), std::max(sx, sy));
        }
    }
}

} // namespace
} // namespace skarnel
