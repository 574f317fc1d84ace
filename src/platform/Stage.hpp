#pragma once
// The root of the display tree: the logical stage, its hit test and the touch dispatch.
#include <functional>
#include <span>
#include <vector>

#include "platform/Container.hpp"
#include "platform/Touch.hpp"

namespace skarnel {

/// The root container. It is always on the stage; nodes added under it get connected.
/// It keeps, for every active touch, the node the touch began on (non-owning; a target that
/// is destroyed simply stops receiving).
class Stage final : public Container {
public:
    Stage(double width, double height);

    double stageWidth; ///< logical size, stage units
    double stageHeight;

    /// The topmost visible, touchable node at a point in stage units (every ancestor must be
    /// visible and touchable too); the stage itself when no other node is there but the point
    /// lies on the stage; null outside it.
    DisplayObject* hitTestAt(Point stagePoint);

    /// Feeds one touch event: every active touch with its phase. A touch that begins picks
    /// its target by the hit test and keeps it until it ends. Began, Moved and Ended phases
    /// go to the target and then to each of its ancestors (DisplayObject::onTouch); then the
    /// stage touch handler gets the whole list. A tracked touch missing from the list is
    /// forgotten without delivery.
    void dispatchTouches(std::span<const Touch> touches);

    /// Called once per touch event with all its touches, wherever they lie (the game's
    /// on-screen buttons use it). An empty function removes it.
    void onTouchEvent(std::function<void(std::span<const Touch>)> handler) {
        touchEventHandler_ = std::move(handler);
    }

    /// Active touches whose target is `node` or one of its descendants.
    std::vector<Touch> touchesOn(const DisplayObject& node) const;
    /// Active touches that are over the area of `node` now (by its bounds), whatever they
    /// began on.
    std::vector<Touch> touchesOver(const DisplayObject& node) const;
    /// Every active touch, as of the last event.
    std::vector<Touch> activeTouches() const;

protected:
    Stage* asStage() override { return this; }

private:
    struct Tracked {
        Touch touch;
        DisplayObject* target = nullptr;
        LifetimeRef targetAlive;
    };
    Tracked* find(long long id);
    void deliver(const Touch& touch, DisplayObject& target);

    std::vector<Tracked> tracked_;
    std::function<void(std::span<const Touch>)> touchEventHandler_;
};

} // namespace skarnel
