/*
 * Tests the display tree and the touch handling built on it: parent and child links, stage
 * notifications, bounds, hit testing and button presses. Nodes are locals that the tree links but
 * does not own, so several tests end a scope on purpose to check that a destroyed node leaves no
 * link behind. Touches enter through Stage::dispatchTouches, which picks a target when a finger
 * goes down, keeps it until the finger lifts and passes the touch up the ancestors to the stage.
 * Buttons build their presses on that same path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Button.hpp"
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/Quad.hpp"
#include "platform/Stage.hpp"

namespace skarnel {
namespace {

Touch touch(long long id, double x, double y, TouchPhase phase) { return {id, x, y, phase}; }

// One call is one touch event. Its list has to name each finger that is still down, since the
// stage forgets a finger that is left out.
void send(Stage& stage, std::initializer_list<Touch> touches) {
    const std::vector<Touch> list(touches);
    stage.dispatchTouches(list);
}

TEST(DisplayTree, ChildOrderAndMoves) {
    Container root;
    Quad a(1, 1), b(1, 1), c(1, 1);
    root.addChild(a);
    root.addChild(b);
    // The order is now c, a, b, with index 0 at the bottom.
    root.addChildAt(c, 0);
    ASSERT_EQ(root.childCount(), 3);
    EXPECT_EQ(root.childAt(0), &c);
    EXPECT_EQ(root.childAt(2), &b);
    EXPECT_EQ(root.getChildIndex(a), 1);

    root.addChild(c); // moves to the top
    EXPECT_EQ(root.getChildIndex(c), 2);
    EXPECT_EQ(root.childCount(), 3);
    // The index is clamped rather than refused: a, b, c becomes a, c, b.
    root.addChildAt(b, 99); // clamped to the top
    EXPECT_EQ(root.getChildIndex(b), 2);

    Container other;
    // A node has one parent at most, so adding it elsewhere takes it out of root, which keeps c
    // and b.
    other.addChild(a); // leaves root
    EXPECT_EQ(a.parent(), &other);
    EXPECT_EQ(root.getChildIndex(a), -1);
    EXPECT_EQ(root.childCount(), 2);

    EXPECT_TRUE(root.removeChild(c));
    EXPECT_FALSE(root.removeChild(c));
    EXPECT_EQ(c.parent(), nullptr);
    EXPECT_EQ(root.removeChildAt(5), nullptr);
    root.removeChildren();
    EXPECT_EQ(root.childCount(), 0);
    EXPECT_EQ(b.parent(), nullptr);
}

TEST(DisplayTree, RefusesCycles) {
    Container outer, inner;
    outer.addChild(inner);
    // Both bad calls are ignored and change nothing: outer already holds inner, and a node cannot
    // hold itself. A cycle would leave walks up or down the tree without an end.
    inner.addChild(outer);
    inner.addChild(inner);
    EXPECT_EQ(outer.parent(), nullptr);
    EXPECT_EQ(inner.childCount(), 0);
    EXPECT_TRUE(outer.contains(inner));
}

TEST(DisplayTree, DestroyingUnlinksBothWays) {
    Quad child(1, 1);
    Quad sibling(1, 1);
    {
        auto parent = std::make_unique<Container>();
        parent->addChild(child);
        parent->addChild(sibling);
        {
            // Destroyed at the end of this block while still a child, so its destructor has to
            // take it out of the parent's list.
            Quad shortLived(1, 1);
            parent->addChild(shortLived);
            EXPECT_EQ(parent->childCount(), 3);
        }
        EXPECT_EQ(parent->childCount(), 2); // the destroyed child left
        EXPECT_EQ(parent->childAt(1), &sibling);
    }
    EXPECT_EQ(child.parent(), nullptr); // the children survive their parent
    EXPECT_EQ(sibling.parent(), nullptr);
    Container next;
    // A child that outlived its parent must be usable again, which fails if it still points to the
    // old one.
    next.addChild(child);
    EXPECT_EQ(next.childCount(), 1);
}

TEST(DisplayTree, DestroyingAParentOnStageDisconnectsItsChildren) {
    Stage stage(100, 100);
    // Declared outside the block so that it outlives the parent. It loses the stage without being
    // removed from anything itself.
    Quad child(1, 1);
    {
        Container parent;
        stage.addChild(parent);
        parent.addChild(child);
        EXPECT_TRUE(child.onStage());
        EXPECT_EQ(child.stage(), &stage);
    }
    EXPECT_FALSE(child.onStage());
    EXPECT_EQ(child.stage(), nullptr);
    EXPECT_EQ(stage.childCount(), 0);
}

// A connection is the step from off the stage to on it, whether the node or one of its ancestors
// was added. Only that step calls the handler.
TEST(AddedToStage, RunsSynchronouslyOncePerConnection) {
    Stage stage(100, 100);
    Container screen;
    Quad deep(1, 1);
    Container middle;
    middle.addChild(deep);
    screen.addChild(middle);
    int screenRuns = 0, deepRuns = 0;
    screen.onAddedToStage([&] { ++screenRuns; });
    deep.onAddedToStage([&] { ++deepRuns; });

    stage.addChild(screen);
    EXPECT_EQ(screenRuns, 1); // before addChild returned
    EXPECT_EQ(deepRuns, 1);   // through its ancestors

    stage.addChildAt(screen, 0); // a move on the stage is no new connection
    screen.addChild(middle);     // neither is a move inside a connected parent
    EXPECT_EQ(screenRuns, 1);
    EXPECT_EQ(deepRuns, 1);

    // Taking the screen off also disconnects what is below it, so adding it again is a new
    // connection for both nodes.
    screen.removeFromParent();
    EXPECT_FALSE(deep.onStage());
    stage.addChild(screen);
    EXPECT_EQ(screenRuns, 2);
    EXPECT_EQ(deepRuns, 2);

    Container offStage;
    offStage.addChild(screen); // leaves the stage
    EXPECT_EQ(screenRuns, 2);
}

TEST(AddedToStage, HandlerMayBuildTheTreeAndRemoveItself) {
    Stage stage(100, 100);
    Container screen;
    Quad title(1, 1);
    Quad preexisting(1, 1);
    screen.addChild(preexisting);
    int titleRuns = 0, preexistingRuns = 0, screenRuns = 0;
    title.onAddedToStage([&] { ++titleRuns; });
    preexisting.onAddedToStage([&] { ++preexistingRuns; });
    screen.onAddedToStage([&] {
        ++screenRuns;
        // This replaces the handler while it is running, and the lines after it still use its
        // captures, so the node must keep the running function alive until it returns.
        screen.onAddedToStage({}); // an init that unhooks itself, as screens do
        // The screen is already on the stage, so title is notified from inside this call. The
        // notification of the screen's own children must not reach it a second time.
        screen.addChild(title);    // and builds its tree
        EXPECT_TRUE(title.onStage());
    });
    stage.addChild(screen);
    EXPECT_EQ(screenRuns, 1);
    EXPECT_EQ(titleRuns, 1);
    EXPECT_EQ(preexistingRuns, 1);
    screen.removeFromParent();
    stage.addChild(screen);
    EXPECT_EQ(screenRuns, 1); // unhooked
    // Only the screen dropped its handler; title kept its own and joins the stage again along with
    // the screen.
    EXPECT_EQ(titleRuns, 2);
}

TEST(Bounds, FollowTransformsUpTheTree) {
    Container parent;
    parent.x = 100;
    parent.scaleX = -1;
    Quad q(20, 10);
    q.pivotX = 10;
    q.pivotY = 5;
    q.x = 30;
    q.rotation = 1.5707963267948966; // a quarter turn clockwise
    parent.addChild(q);
    const Rect inParent = q.bounds();
    // About its pivot the quad spans -10..10 by -5..5. The quarter turn swaps that to -5..5 by
    // -10..10, and x = 30 moves it to 25..35 by -10..10.
    EXPECT_NEAR(inParent.x, 25, 1e-9);
    EXPECT_NEAR(inParent.y, -10, 1e-9);
    EXPECT_NEAR(inParent.w, 10, 1e-9);
    EXPECT_NEAR(inParent.h, 20, 1e-9);
    // A null target space means global coordinates. The parent's scaleX of -1 mirrors the quad, so
    // its right edge at 35 becomes the left edge at 100 - 35 = 65.
    const Rect global = q.boundsIn(nullptr);
    EXPECT_NEAR(global.x, 65, 1e-9); // 100 - (25 + 10)
    EXPECT_NEAR(global.w, 10, 1e-9);
    // A container has no size of its own: its bounds come from its children, given in its parent's
    // space. This one has no parent, so the result equals the global bounds.
    const Rect parentBounds = parent.bounds();
    EXPECT_NEAR(parentBounds.x, 65, 1e-9);
    Point local;
    // The conversion can fail, so the result is written to local and the return value is checked
    // before local is read.
    ASSERT_TRUE(q.globalToLocal(q.localToGlobal({3, 4}), local));
    EXPECT_NEAR(local.x, 3, 1e-9);
    EXPECT_NEAR(local.y, 4, 1e-9);
}

// A stage with a touchable quad under a layer of optional cover, for hit tests.
struct HitCase {
    const char* what;
    bool layerVisible, layerTouchable, coverOn, coverTouchable, quadTouchable;
    double quadScaleX;
    const char* expected; // "quad", "cover" or "stage"
};

TEST(Touch, HitTestHonoursVisibilityTouchabilityAndZeroScale) {
    const HitCase cases[] = {
        {"plain", true, true, false, false, true, 1, "quad"},
        {"under an untouchable cover", true, true, true, false, true, 1, "quad"},
        {"under a touchable cover", true, true, true, true, true, 1, "cover"},
        {"untouchable quad", true, true, false, false, false, 1, "stage"},
        {"untouchable ancestor", true, false, false, false, true, 1, "stage"},
        {"invisible ancestor", false, true, false, false, true, 1, "stage"},
        {"scaled to zero", true, true, false, false, true, 0, "stage"},
    };
    for (const HitCase& c : cases) {
        Stage stage(100, 100);
        Container layer;
        Quad quad(20, 20);
        Quad cover(100, 100, 0x000000);
        quad.x = 10;
        quad.y = 10;
        layer.visible = c.layerVisible;
        layer.touchable = c.layerTouchable;
        quad.touchable = c.quadTouchable;
        quad.scaleX = c.quadScaleX;
        cover.touchable = c.coverTouchable;
        layer.addChild(quad);
        stage.addChild(layer);
        // Added last and as large as the stage, so it lies above the quad at the touched point.
        if (c.coverOn) {
            stage.addChild(cover);
        }
        std::vector<const char*> got;
        quad.onTouch([&](const Touch&) { got.push_back("quad"); });
        cover.onTouch([&](const Touch&) { got.push_back("cover"); });
        stage.onTouch([&](const Touch&) { got.push_back("stage"); });
        // The quad spans 10..30 both ways, so (15, 15) is inside it unless the case shrinks it to
        // nothing.
        send(stage, {touch(1, 15, 15, TouchPhase::Began)});
        // front() and back() are undefined on an empty vector, so the test has to stop here if
        // nobody was called.
        ASSERT_FALSE(got.empty()) << c.what;
        // The target is called before its ancestors, so the first entry names the node that was
        // hit. When the stage is the target, it is also the only entry.
        EXPECT_STREQ(got.front(), c.expected) << c.what;
        EXPECT_STREQ(got.back(), "stage") << c.what; // every touch bubbles up to the stage
    }
}

TEST(Touch, TargetIsKeptUntilTheTouchEnds) {
    Stage stage(100, 100);
    Quad a(50, 100), b(50, 100);
    b.x = 50;
    stage.addChild(a);
    stage.addChild(b);
    std::vector<TouchPhase> onA, onB;
    a.onTouch([&](const Touch& t) { onA.push_back(t.phase); });
    b.onTouch([&](const Touch& t) { onB.push_back(t.phase); });
    int events = 0;
    std::size_t lastCount = 0;
    stage.onTouchEvent([&](std::span<const Touch> all) {
        ++events;
        lastCount = all.size();
    });

    send(stage, {touch(1, 10, 10, TouchPhase::Began)});
    // Both fingers are listed in one event: finger 1 crosses from a into b's half while finger 2
    // goes down on b.
    send(stage, {touch(1, 80, 10, TouchPhase::Moved), touch(2, 60, 60, TouchPhase::Began)});
    EXPECT_EQ(stage.touchesOn(a).size(), 1u); // finger 1 moved over b but still belongs to a
    EXPECT_EQ(stage.touchesOn(b).size(), 1u);
    EXPECT_EQ(stage.touchesOver(b).size(), 2u); // both fingers are over b now
    // touchesOn includes touches that belong to descendants, so the stage counts both fingers.
    // touchesOver goes by position instead and ignores which node a touch belongs to.
    EXPECT_EQ(stage.touchesOn(stage).size(), 2u);
    EXPECT_EQ(a.touches().size(), 1u);
    EXPECT_EQ(a.touches().front().x, 80);
    // The ended touch still reaches a and is still in the list that onTouchEvent sees, which is
    // why lastCount is 2. It leaves activeTouches once the event is over.
    send(stage, {touch(1, 80, 10, TouchPhase::Ended), touch(2, 60, 60, TouchPhase::Stationary)});
    EXPECT_TRUE(stage.touchesOn(a).empty());
    EXPECT_EQ(stage.activeTouches().size(), 1u);

    EXPECT_EQ(onA,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(onB, (std::vector<TouchPhase>{TouchPhase::Began})); // stationary is not delivered
    EXPECT_EQ(events, 3);
    EXPECT_EQ(lastCount, 2u);

    send(stage, {}); // a finger the event no longer lists is forgotten
    EXPECT_TRUE(stage.activeTouches().empty());
}

TEST(Touch, OutsideTheStageNothingIsTargetedButTheEventIsSeen) {
    Stage stage(100, 50);
    int nodeGot = 0, events = 0;
    stage.onTouch([&](const Touch&) { ++nodeGot; });
    stage.onTouchEvent([&](std::span<const Touch>) { ++events; });
    // With no child at the point, the stage itself is hit. Its right edge is exclusive: 99 is
    // inside a width of 100 and 100 is not.
    EXPECT_EQ(stage.hitTestAt({99, 49}), &stage);
    EXPECT_EQ(stage.hitTestAt({100, 10}), nullptr);
    send(stage, {touch(1, 50, 60, TouchPhase::Began)});
    send(stage, {touch(1, 50, 60, TouchPhase::Ended)});
    EXPECT_EQ(nodeGot, 0);
    EXPECT_EQ(events, 2);
}

TEST(Touch, DestroyedTargetStopsReceiving) {
    Stage stage(100, 100);
    int stageGot = 0;
    stage.onTouch([&](const Touch&) { ++stageGot; });
    {
        Quad q(100, 100);
        stage.addChild(q);
        send(stage, {touch(1, 5, 5, TouchPhase::Began)});
    }
    // The finger's target is gone, so the touch is dropped. It is neither given a new target nor
    // passed to the stage, whose count stays at the one call for the down.
    send(stage, {touch(1, 5, 5, TouchPhase::Ended)});
    EXPECT_EQ(stageGot, 1);
}

struct PressCase {
    const char* what;
    Point down, up;
    // The first value is set before the finger goes down, the second before it moves and lifts.
    // Both must be true for a press.
    bool enabledAtDown, enabledAtUp;
    bool fires;
};

TEST(ButtonPress, FiresOnlyOnUpInsideAfterDownInsideWhileArmed) {
    Texture pic;
    pic.name = "button";
    // The region's size, 40 by 20, is the button's touch area, so x = 60 in the cases below is
    // outside it.
    pic.region = {0, 0, 40, 20};
    const PressCase cases[] = {
        {"down and up inside", {10, 10}, {30, 15}, true, true, true},
        {"up outside", {10, 10}, {60, 15}, true, true, false},
        {"down outside, up inside", {60, 10}, {10, 10}, true, true, false},
        {"disarmed", {10, 10}, {30, 15}, false, false, false},
        {"disarmed before the up", {10, 10}, {30, 15}, true, false, false},
        {"armed only before the up", {10, 10}, {30, 15}, false, true, false},
    };
    for (const PressCase& c : cases) {
        Stage stage(100, 100);
        Button button(&pic, "PLAY");
        stage.addChild(button);
        int presses = 0;
        button.onPress([&] { ++presses; });
        button.setEnabled(c.enabledAtDown);
        send(stage, {touch(7, c.down.x, c.down.y, TouchPhase::Began)});
        button.setEnabled(c.enabledAtUp);
        // The finger moves to its final point before it lifts, so the button sees it leave or
        // enter its area first.
        send(stage, {touch(7, c.up.x, c.up.y, TouchPhase::Moved)});
        send(stage, {touch(7, c.up.x, c.up.y, TouchPhase::Ended)});
        EXPECT_EQ(presses, c.fires ? 1 : 0) << c.what;
        // The pressed state must clear in every case, including those where the button is disarmed
        // while held.
        EXPECT_FALSE(button.isDown()) << c.what;
    }
}

TEST(ButtonPress, CentredAndScaledButtonUsesItsPictureArea) {
    Texture pic;
    pic.region = {0, 0, 40, 20};
    Stage stage(200, 200);
    Button button(&pic);
    button.pivotX = 20;
    button.pivotY = 10;
    button.x = 100;
    button.y = 100;
    button.scaleX = 2; // now 80 wide: x 60..140
    stage.addChild(button);
    int presses = 0;
    button.onPress([&] { ++presses; });
    // The scaled button reaches x = 140, but an unscaled one would end at 120, so a press at 135
    // shows that the scale counts. In button coordinates it is (135 - 100) / 2 + 20 = 37.5, below
    // the width of 40.
    send(stage, {touch(1, 135, 105, TouchPhase::Began)});
    send(stage, {touch(1, 135, 105, TouchPhase::Ended)});
    EXPECT_EQ(presses, 1);
    button.scaleX = 0; // cannot be hit
    send(stage, {touch(2, 100, 100, TouchPhase::Began)});
    send(stage, {touch(2, 100, 100, TouchPhase::Ended)});
    EXPECT_EQ(presses, 1);
}

TEST(ButtonPress, HandlerMayDestroyTheButton) {
    Texture pic;
    pic.region = {0, 0, 40, 20};
    Stage stage(100, 100);
    auto button = std::make_unique<Button>(&pic);
    stage.addChild(*button);
    int presses = 0;
    button->onPress([&] {
        ++presses;
        // Destroys the button in the middle of its own dispatch, so neither the button nor the
        // stage may touch it once the handler returns. The handler uses no capture after this
        // either.
        button.reset();
    });
    send(stage, {touch(1, 5, 5, TouchPhase::Began)});
    send(stage, {touch(1, 5, 5, TouchPhase::Ended)});
    EXPECT_EQ(presses, 1);
    // The button's destructor took it out of the stage, although the stage was still dispatching
    // the touch.
    EXPECT_EQ(stage.childCount(), 0);
}

} // namespace
} // namespace skarnel
