/*
 * Turns touch events into calls on display nodes and answers which touches are on or over a node.
 * dispatchTouches brings tracked_ in line with the event, hit-tests new touches, sends each one up
 * the parent chain through deliver and then runs the stage handler. The queries read tracked_, so
 * between events they show the state left by the last dispatch. Handlers may destroy nodes or the
 * stage itself, so both are watched through LifetimeRef values.
 */
#include "platform/Stage.hpp"

#include <algorithm>

namespace skarnel {

Stage::Stage(double width, double height) : stageWidth(width), stageHeight(height) {
    onStage_ = true;
}

DisplayObject* Stage::hitTestAt(Point stagePoint) {
    const Matrix m = transformationMatrix();
    if (!m.invertible()) {
        return nullptr;
    }
    const Point local = m.inverted().apply(stagePoint);
    if (DisplayObject* hit = hitTest(local)) {
        return hit;
    }
    const Rect area{0, 0, stageWidth, stageHeight};
    return area.contains(local) ? this : nullptr;
}

Stage::Tracked* Stage::find(long long id) {
    for (Tracked& t : tracked_) {
        if (t.touch.id == id) {
            return &t;
        }
    }
    return nullptr;
}

void Stage::dispatchTouches(std::span<const Touch> touches) {
    // Forget touches the event no longer lists.
    std::erase_if(tracked_, [&](const Tracked& t) {
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& u) { return u.id == t.touch.id; });
    });
    // Taken before any handler runs: once the stage is gone no member may be read, so the code
    // checks this after every delivery and returns at once.
    const LifetimeRef self = lifetime();
    for (const Touch& touch : touches) {
        Tracked* tracked = find(touch.id);
        if (touch.phase == TouchPhase::Began) {
            // A Began for an id that is already tracked picks a new target and reuses the entry,
            // so an id never occurs twice.
            DisplayObject* target = hitTestAt({touch.x, touch.y});
            if (tracked == nullptr) {
                tracked_.push_back({});
                // push_back may move the elements, so the pointer is taken only afterwards.
                tracked = &tracked_.back();
            }
            *tracked = {touch, target, target != nullptr ? target->lifetime() : LifetimeRef{}};
        } else if (tracked != nullptr) {
            tracked->touch = touch;
        }
        // A touch that began outside the stage has a default LifetimeRef, which is never alive: it
        // stays tracked and shows in activeTouches, but reaches no node.
        if (tracked == nullptr || touch.phase == TouchPhase::Stationary ||
            !tracked->targetAlive.alive()) {
            continue;
        }
        deliver(touch, *tracked->target);
        if (!self.alive()) {
            return;
        }
    }
    if (touchEventHandler_) {
        // Runs a copy, because the handler may call onTouchEvent or destroy the stage, and either
        // would destroy the function while it is executing.
        const auto handler = touchEventHandler_;
        handler(touches);
        if (!self.alive()) {
            return;
        }
    }
    // Ended touches are removed last, so handlers that call touchesOn during the event still find
    // them with their Ended phase.
    std::erase_if(tracked_, [](const Tracked& t) { return t.touch.phase == TouchPhase::Ended; });
}

void Stage::deliver(const Touch& touch, DisplayObject& target) {
    // The handlers may change or destroy nodes on the way up: take the chain first and skip
    // whatever is gone by its turn.
    struct Link {
        DisplayObject* node;
        LifetimeRef alive;
    };
    std::vector<Link> chain;
    for (DisplayObject* n = &target; n != nullptr; n = n->parent()) {
        chain.push_back({n, n->lifetime()});
    }
    for (const Link& link : chain) {
        if (link.alive.alive()) {
            link.node->touched(touch);
        }
    }
}

std::vector<Touch> Stage::touchesOn(const DisplayObject& node) const {
    std::vector<Touch> out;
    for (const Tracked& t : tracked_) {
        if (!t.targetAlive.alive()) {
            continue;
        }
        for (const DisplayObject* n = t.target; n != nullptr; n = n->parent()) {
            if (n == &node) {
                out.push_back(t.touch);
                break;
            }
        }
    }
    return out;
}

std::vector<Touch> Stage::touchesOver(const DisplayObject& node) const {
    std::vector<Touch> out;
    if (!node.onStage() || &node.root() != this) {
        return out;
    }
    const Rect area = node.boundsIn(nullptr);
    for (const Tracked& t : tracked_) {
        if (t.touch.phase != TouchPhase::Ended && area.contains({t.touch.x, t.touch.y})) {
            out.push_back(t.touch);
        }
    }
    return out;
}

std::vector<Touch> Stage::activeTouches() const {
    std::vector<Touch> out;
    out.reserve(tracked_.size());
    for (const Tracked& t : tracked_) {
        out.push_back(t.touch);
    }
    return out;
}

} // namespace skarnel
