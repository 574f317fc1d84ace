// The slider: whole steps within its range, dragging the thumb, paging on the track, and
// the change and drag-end events.
#include <gtest/gtest.h>

#include <span>

#include "platform/Slider.hpp"
#include "platform/Stage.hpp"

namespace skarnel {
namespace {

/// A 300 x 10 track with a 14 x 22 thumb, on a stage at (90, 100), counting its events.
struct SliderOnStage {
    Texture trackTexture{"track", nullptr, {0, 0, 300, 10}, 300, 10};
    Texture thumbTexture{"thumb", nullptr, {0, 0, 14, 22}, 14, 22};
    Stage stage{480, 270};
    Slider slider{&trackTexture, &thumbTexture};
    int changes = 0;
    int dragEnds = 0;

    SliderOnStage() {
        slider.x = 90;
        slider.y = 100;
        stage.addChild(slider);
        slider.onChange([this] { ++changes; });
        slider.onDragEnd([this] { ++dragEnds; });
    }
    void touch(TouchPhase phase, double x, double y = 105) {
        const Touch t{3, x, y, phase};
        stage.dispatchTouches(std::span<const Touch>(&t, 1));
    }
    /// The stage x of the thumb's middle.
    double thumbMiddle() const { return slider.x + slider.thumb().x + 7; }
};

TEST(Slider, ValuesAreWholeStepsWithinTheRangeAndOnlyRealChangesRaiseTheEvent) {
    SliderOnStage s;
    EXPECT_EQ(s.slider.minimum(), 0);
    EXPECT_EQ(s.slider.maximum(), 100);
    EXPECT_EQ(s.slider.page(), 10);
    struct Case {
        double asked, value;
        bool changed;
    };
    const Case cases[] = {{29.4, 29, true},  {28.6, 29, false}, {150, 100, true},
                          {101, 100, false}, {-3, 0, true},     {-0.4, 0, false}};
    int expectedChanges = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(s.slider.setValue(c.asked), c.changed);
        EXPECT_EQ(s.slider.value(), c.value);
        expectedChanges += c.changed ? 1 : 0;
        EXPECT_EQ(s.changes, expectedChanges);
    }
    // The thumb's left edge runs from the track's left end to 14 short of its right end.
    s.slider.setValue(0);
    EXPECT_EQ(s.slider.thumb().x, 0);
    s.slider.setValue(100);
    EXPECT_EQ(s.slider.thumb().x, 286);
    s.slider.setValue(50);
    EXPECT_EQ(s.slider.thumb().x, 143);
    EXPECT_EQ(s.slider.thumb().y, -6); // centred on the track's middle line
    EXPECT_EQ(s.dragEnds, 0);
}

TEST(Slider, DraggingTheThumbFollowsTheFingerAndEndsWithOneDragEnd) {
    SliderOnStage s;
    s.slider.setValue(50);
    s.changes = 0;
    // Grab the thumb 3 units right of its middle and move 28.6 units right: 10 steps.
    const double grab = s.thumbMiddle() + 3;
    s.touch(TouchPhase::Began, grab);
    EXPECT_TRUE(s.slider.isDragging());
    EXPECT_EQ(s.slider.value(), 50);
    s.touch(TouchPhase::Moved, grab + 28.6);
    EXPECT_EQ(s.slider.value(), 60);
    EXPECT_EQ(s.changes, 1);
    EXPECT_EQ(s.dragEnds, 0);
    // Off the end of the track, and vertically off it: still the maximum.
    s.touch(TouchPhase::Moved, 470, 200);
    EXPECT_EQ(s.slider.value(), 100);
    s.touch(TouchPhase::Ended, 470, 200);
    EXPECT_EQ(s.slider.value(), 100);
    EXPECT_EQ(s.changes, 2);
    EXPECT_EQ(s.dragEnds, 1);
    EXPECT_FALSE(s.slider.isDragging());
}

TEST(Slider, APressOnTheTrackMovesOnePageTowardItAndATapStillEndsTheInteraction) {
    SliderOnStage s;
    s.slider.setValue(50);
    s.changes = 0;
    s.touch(TouchPhase::Began, 100); // left of the thumb
    EXPECT_EQ(s.slider.value(), 40);
    s.touch(TouchPhase::Moved, 110); // moving a track press drags nothing
    s.touch(TouchPhase::Ended, 110);
    EXPECT_EQ(s.slider.value(), 40);
    s.touch(TouchPhase::Began, 380); // right of it
    s.touch(TouchPhase::Ended, 380);
    EXPECT_EQ(s.slider.value(), 50);
    EXPECT_EQ(s.changes, 2);
    EXPECT_EQ(s.dragEnds, 2);
    // A tap on the thumb changes nothing and still ends an interaction.
    s.touch(TouchPhase::Began, s.thumbMiddle());
    s.touch(TouchPhase::Ended, s.thumbMiddle());
    EXPECT_EQ(s.changes, 2);
    EXPECT_EQ(s.dragEnds, 3);
}

TEST(Slider, ADisabledSliderIgnoresTouchesAndForgetsADragUnderWay) {
    SliderOnStage s;
    s.slider.setValue(50);
    s.changes = 0;
    const double grab = s.thumbMiddle();
    s.touch(TouchPhase::Began, grab);
    s.slider.setEnabled(false);
    s.touch(TouchPhase::Moved, grab + 50);
    s.touch(TouchPhase::Ended, grab + 50);
    s.touch(TouchPhase::Began, 100);
    s.touch(TouchPhase::Ended, 100);
    EXPECT_EQ(s.slider.value(), 50);
    EXPECT_EQ(s.changes, 0);
    EXPECT_EQ(s.dragEnds, 0);
    // Setting the value still works and still tells.
    s.slider.setValue(20);
    EXPECT_EQ(s.changes, 1);
}

} // namespace
} // namespace skarnel
