/*
 * Gives every display node its link to a parent, its stage flag, conversion between coordinate
 * spaces, and default bounds, hit testing and touch handling. Coordinates are converted by
 * chaining matrices up the parent links, and bounds and touch positions build on that. Container
 * overrides the subtree methods to reach its children, while the versions here deal with the
 * single node.
 */
#include "platform/DisplayObject.hpp"

#include "platform/Container.hpp"
#include "platform/Stage.hpp"

namespace skarnel {

DisplayObject::~DisplayObject() {
    if (parent_ != nullptr) {
        parent_->unlink(*this);
    }
}

void DisplayObject::removeFromParent() {
    if (parent_ != nullptr) {
        parent_->removeChild(*this);
    }
}

// The flag is tested first, so a node in a detached tree gives null without a climb to its root.
Stage* DisplayObject::stage() const {
    if (!onStage_) {
        return nullptr;
    }
    return const_cast<DisplayObject&>(root()).asStage();
}

const DisplayObject& DisplayObject::root() const {
    const DisplayObject* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    return *node;
}

// Matrices are applied from the node outwards and stop before that of `space`, so a node's
// transform to itself is the identity. With null the root's matrix is included. For plain offsets,
// a node at x 5 in a parent at x 100 maps its 0 to 105.
Matrix DisplayObject::transformTo(const DisplayObject* space) const {
    Matrix m;
    for (const DisplayObject* node = this; node != nullptr; node = node->parent_) {
        if (node == space) {
            return m;
        }
        m = m.then(node->transformationMatrix());
    }
    if (space == nullptr) {
        return m;
    }
    // `space` is not an ancestor: go up to the global frame and back down into it.
    return m.then(space->transformTo(nullptr).inverted());
}

// On failure, as with a node scaled to zero, `local` keeps its old value.
bool DisplayObject::globalToLocal(Point global, Point& local) const {
    const Matrix m = transformTo(nullptr);
    if (!m.invertible()) {
        return false;
    }
    local = m.inverted().apply(global);
    return true;
}

Rect DisplayObject::bounds() const { return boundsIn(parent_); }

Rect DisplayObject::boundsIn(const DisplayObject* space) const {
    const Matrix m = transformTo(space);
    Rect acc;
    bool any = false;
    addBounds(m, acc, any);
    // Reached for a container with no leaves below it: the result is an empty rectangle at the
    // node's origin in `space`.
    if (!any) {
        const Point origin = m.apply({0, 0});
        return {origin.x, origin.y, 0, 0};
    }
    return acc;
}

void DisplayObject::addBounds(const Matrix& toSpace, Rect& acc, bool& any) const {
    const Rect r = transformedBounds(toSpace, localBounds());
    // The first rectangle replaces acc, so the initial value does not stretch the union.
    acc = any ? unite(acc, r) : r;
    any = true;
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible || !touchable) {
        return nullptr;
    }
    return localBounds().contains(local) ? this : nullptr;
}

std::vector<Touch> DisplayObject::touches() const {
    const Stage* s = stage();
    return s != nullptr ? s->touchesOn(*this) : std::vector<Touch>{};
}

void DisplayObject::draw(Renderer&, const Matrix&, double) const {}

void DisplayObject::touched(const Touch& touch) {
    if (touchHandler_) {
        // A copy, so that the handler may replace itself.
        const auto handler = touchHandler_;
        handler(touch);
    }
}

void DisplayObject::connectSubtree() {
    if (onStage_) {
        return;
    }
    // Set before the hook, so that stage() works inside it and a nested connect returns at once.
    // The hook is called through a copy and no member is used afterwards, so it may replace itself
    // or end this node.
    onStage_ = true;
    if (addedToStage_) {
        const auto handler = addedToStage_;
        handler();
    }
}

// Only the flag changes and no handler runs, so a node can be connected again later.
void DisplayObject::disconnectSubtree() { onStage_ = false; }

} // namespace skarnel
