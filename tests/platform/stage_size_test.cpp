#include <gtest/gtest.h>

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

} // namespace
} // namespace skarnel
