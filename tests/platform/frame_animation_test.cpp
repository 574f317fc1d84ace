/*
 * Drives FrameAnimation by hand through advanceTime and checks which frame shows afterwards. Three
 * tests share a four-frame strip at 12 fps, so expected frames follow from counting frame times:
 * looping wraps from 3 to 0, stopping freezes the frame, and a non-looping run completes after the
 * fourth. The last test gives the animation no frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/FrameAnimation.hpp"

namespace skarnel {
namespace {

constexpr double kTick = 1.0 / 60.0; // seconds

struct Frames {
    Texture t[4];
    Frames() {
        for (int i = 0; i < 4; ++i) {
            t[i].name = "flame_00" + std::to_string(i);
            // Widths run 10, 11, 12, 13, so a width that followed the current frame would show up
            // in a check.
            t[i].region = {0, 0, 10 + i, 10};
        }
    }
    // The pointers lead into this object, so it has to outlive the animation that shows them.
    std::vector<const Texture*> list() const { return {&t[0], &t[1], &t[2], &t[3]}; }
};

TEST(FrameAnimation, StepsAtItsFrameRateAndLoops) {
    const Frames f;
    FrameAnimation anim(f.list(), 12); // a frame every 5 ticks
    EXPECT_EQ(anim.texture(), &f.t[0]);
    std::vector<int> seen;
    for (int tick = 1; tick <= 25; ++tick) {
        anim.advanceTime(kTick);
        if (tick % 5 == 0) {
            seen.push_back(anim.currentFrame());
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(anim.texture(), &f.t[1]);
    EXPECT_DOUBLE_EQ(anim.width, 10); // keeps the size of its first frame
}

TEST(FrameAnimation, StopStaysOnItsFrame) {
    const Frames f;
    FrameAnimation anim(f.list(), 12);
    // Two and a half frame times end inside frame 2, away from a boundary where rounding could
    // decide the result.
    anim.advanceTime(2.5 / 12);
    EXPECT_EQ(anim.currentFrame(), 2);
    anim.stop();
    anim.advanceTime(1);
    EXPECT_EQ(anim.currentFrame(), 2);
    EXPECT_EQ(anim.texture(), &f.t[2]);
    anim.play();
    anim.advanceTime(1.0 / 12);
    EXPECT_EQ(anim.currentFrame(), 3);
}

TEST(FrameAnimation, NonLoopingCompletesOnceOnItsLastFrame) {
    const Frames f;
    FrameAnimation anim(f.list(), 12);
    anim.loop = false;
    int completions = 0;
    anim.onComplete([&] { ++completions; });
    for (int tick = 0; tick < 19; ++tick) {
        anim.advanceTime(kTick);
    }
    EXPECT_EQ(anim.currentFrame(), 3);
    EXPECT_EQ(completions, 0); // the last frame has not had its full time yet
    anim.advanceTime(kTick);   // 20 ticks = 4 frames at 12 fps
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(anim.playing());
    anim.advanceTime(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(anim.currentFrame(), 3);
    anim.play(); // starts over
    EXPECT_EQ(anim.currentFrame(), 0);
    anim.advanceTime(5 * kTick);
    EXPECT_EQ(anim.currentFrame(), 1);
}

TEST(FrameAnimation, EmptyListIsHarmless) {
    FrameAnimation anim({}, 12);
    anim.advanceTime(1);
    anim.setCurrentFrame(3);
    EXPECT_EQ(anim.texture(), nullptr);
    EXPECT_EQ(anim.frameCount(), 0);
}

} // namespace
} // namespace skarnel
