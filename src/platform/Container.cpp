/*
 * Keeps the child list and each child's parent pointer in step, and passes stage membership,
 * bounds, hit tests and drawing down the tree. Linking a child under a container on the stage
 * connects its whole subtree, and unlinking disconnects it. Connecting runs hooks that may
 * rearrange or destroy nodes, so the links are complete before it starts and lifetimes are checked
 * along the way.
 */
#include "platform/Container.hpp"

#include <algorithm>

#include "platform/Renderer.hpp"
#include "platform/Trace.hpp"

namespace skarnel {

// Without clearing parent_, a child that outlives the container would later call unlink() on a
// destroyed object.
Container::~Container() {
    for (DisplayObject* child : children_) {
        child->parent_ = nullptr;
        if (child->onStage_) {
            child->disconnectSubtree();
        }
    }
    children_.clear();
}

void Container::addChildAt(DisplayObject& child, int index) {
    // The walk starts at this container and goes up, so it catches both the container itself and
    // its ancestors; either would close a loop in the parent chain.
    for (const DisplayObject* n = this; n != nullptr; n = n->parent()) {
        if (n == &child) {
            trace("display: refused to add a node into itself or its own subtree");
            return;
        }
    }
    if (child.parent_ == this) {
        // A move inside this container: no disconnection, no hook.
        children_.erase(std::find(children_.begin(), children_.end(), &child));
        // The index counts positions after the erase. Moving A to 2 in A, B, C first leaves B, C
        // and then gives B, C, A. addChild passes the old count of 3, which is clamped to 2.
        const int at = std::clamp(index, 0, childCount());
        children_.insert(children_.begin() + at, &child);
        return;
    }
    // Leaving the old parent also takes the child off the stage, so a move between two containers
    // on the stage runs its added-to-stage hooks again.
    if (child.parent_ != nullptr) {
        child.parent_->removeChild(child);
    }
    const int at = std::clamp(index, 0, childCount());
    children_.insert(children_.begin() + at, &child);
    // Set before connecting, because a hook may ask for stage(), which climbs the parent pointers.
    // The child is not used after connecting, since a hook may have destroyed it.
    child.parent_ = this;
    if (onStage()) {
        child.connectSubtree();
    }
}

bool Container::removeChild(DisplayObject& child) {
    const auto it = std::find(children_.begin(), children_.end(), &child);
    if (it == children_.end()) {
        return false;
    }
    children_.erase(it);
    child.parent_ = nullptr;
    if (child.onStage_) {
        child.disconnectSubtree();
    }
    return true;
}

DisplayObject* Container::removeChildAt(int index) {
    DisplayObject* child = childAt(index);
    if (child != nullptr) {
        removeChild(*child);
    }
    return child;
}

// Taking the last child each time avoids shifting the rest, and no iterator is held across
// removeChild().
void Container::removeChildren() {
    while (!children_.empty()) {
        removeChild(*children_.back());
    }
}

DisplayObject* Container::childAt(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

int Container::getChildIndex(const DisplayObject& child) const {
    const auto it = std::find(children_.begin(), children_.end(), &child);
    return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

bool Container::contains(const DisplayObject& node) const {
    for (const DisplayObject* n = &node; n != nullptr; n = n->parent()) {
        if (n == this) {
            return true;
        }
    }
    return false;
}

// Called from the child's base destructor, when its derived parts are already gone, so no virtual
// disconnect is attempted.
void Container::unlink(DisplayObject& child) {
    const auto it = std::find(children_.begin(), children_.end(), &child);
    if (it != children_.end()) {
        children_.erase(it);
    }
}

Rect Container::localBounds() const {
    Rect acc;
    bool any = false;
    for (const DisplayObject* child : children_) {
        child->addBounds(child->transformationMatrix(), acc, any);
    }
    return acc;
}

// Each child's matrix is extended to the target space, so boxes are transformed at the leaves and
// not once per level. A container without leaves adds nothing and leaves `any` unchanged.
void Container::addBounds(const Matrix& toSpace, Rect& acc, bool& any) const {
    for (const DisplayObject* child : children_) {
        child->addBounds(child->transformationMatrix().then(toSpace), acc, any);
    }
}

// Goes from the top child down, so the one drawn last wins. The point is taken into the child's
// coordinates with the inverse of its matrix. A container is not itself a hit: gaps between
// children give null.
DisplayObject* Container::hitTest(Point local) {
    if (!visible || !touchable) {
        return nullptr;
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        DisplayObject* child = *it;
        if (!child->visible || !child->touchable) {
            continue;
        }
        const Matrix m = child->transformationMatrix();
        if (!m.invertible()) {
            continue; // scaled to zero: cannot be hit
        }
        if (DisplayObject* hit = child->hitTest(m.inverted().apply(local))) {
            return hit;
        }
    }
    return nullptr;
}

void Container::draw(Renderer& renderer, const Matrix& world, double alpha) const {
    for (const DisplayObject* child : children_) {
        renderer.drawChild(*child, world, alpha);
    }
}

void Container::connectSubtree() {
    if (onStage()) {
        return;
    }
    // Taken before the hook runs, because the hook may destroy this container, after which none of
    // its members can be read.
    const LifetimeRef self = lifetime();
    DisplayObject::connectSubtree();
    // The hook may have changed the tree: walk a snapshot and connect only what is still a
    // live child of this container while it is still on the stage. Children added by the
    // hook were connected when they were added and are skipped.
    if (!self.alive() || !onStage() || children_.empty()) {
        return;
    }
    struct Entry {
        DisplayObject* node;
        LifetimeRef alive;
    };
    std::vector<Entry> snapshot;
    snapshot.reserve(children_.size());
    for (DisplayObject* child : children_) {
        snapshot.push_back({child, child->lifetime()});
    }
    for (const Entry& e : snapshot) {
        if (!self.alive() || !onStage()) {
            return;
        }
        // The lifetime is tested first, as parent_ can be read only from a living node. The parent
        // test leaves out children that an earlier hook moved elsewhere.
        if (e.alive.alive() && e.node->parent_ == this) {
            e.node->connectSubtree();
        }
    }
}

// This node leaves the stage before its children, and children already off the stage are skipped.
void Container::disconnectSubtree() {
    DisplayObject::disconnectSubtree();
    for (DisplayObject* child : children_) {
        if (child->onStage_) {
            child->disconnectSubtree();
        }
    }
}

} // namespace skarnel
