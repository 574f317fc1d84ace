#pragma once
// The base of every display node: position, pivot, scale, rotation, alpha, visibility and
// touchability, the link to the parent, bounds, hit testing, the added-to-stage hook and
// the touch callback.
#include <functional>
#include <string>
#include <vector>

#include "platform/Geometry.hpp"
#include "platform/Lifetime.hpp"
#include "platform/Touch.hpp"

namespace skarnel {

class Container;
class Renderer;
class Stage;

/// A node of the display tree. The tree never owns: whoever creates a node owns it, a
/// container only links it, and destroying a node unlinks it from its parent and its
/// children from it (they stay alive and parentless).
class DisplayObject {
public:
    DisplayObject() = default;
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    double x = 0; ///< position in the parent, stage units
    double y = 0;
    double pivotX = 0; ///< the local point placed at (x, y); scale and rotation turn about it
    double pivotY = 0;
    double scaleX = 1; ///< negative mirrors
    double scaleY = 1;
    double rotation = 0;   ///< radians, positive turns clockwise on screen
    double alpha = 1;      ///< 0..1, multiplied down the tree
    bool visible = true;   ///< invisible nodes are neither drawn nor hit
    bool touchable = true; ///< untouchable nodes (and everything in them) take no touches
    std::string name;

    Container* parent() const { return parent_; }
    /// Unlinks the node from its parent, if any.
    void removeFromParent();
    /// True while the node is connected to a stage (it or an ancestor is the stage).
    bool onStage() const { return onStage_; }
    /// The stage the node is connected to, or null.
    Stage* stage() const;
    /// The topmost ancestor (the node itself when it has no parent).
    const DisplayObject& root() const;

    /// Local to parent: moves by -pivot, scales, rotates, then moves to (x, y).
    Matrix transformationMatrix() const {
        return Matrix::compose(x, y, pivotX, pivotY, scaleX, scaleY, rotation);
    }
    /// Local to the coordinates of `space` (an ancestor or any node of the same tree); null
    /// means global: the coordinates of the tree's root parent (stage units for the stage).
    Matrix transformTo(const DisplayObject* space) const;
    Point localToGlobal(Point local) const { return transformTo(nullptr).apply(local); }
    /// Maps a global point into local coordinates; returns false (and leaves `local`) when
    /// the node is scaled to zero somewhere on the way.
    bool globalToLocal(Point global, Point& local) const;

    /// The node's own area in its local coordinates (leaves); containers unite their children.
    virtual Rect localBounds() const { return {}; }
    /// Bounds in the parent's coordinates.
    Rect bounds() const;
    /// Bounds in the coordinates of `space` (null: global).
    Rect boundsIn(const DisplayObject* space) const;

    /// The topmost visible, touchable node under `local` (this node's coordinates), or null.
    virtual DisplayObject* hitTest(Point local);

    /// Runs synchronously each time the node becomes connected to a stage, either itself or
    /// through an ancestor; once per connection. An empty function removes it. The handler
    /// may replace or remove itself and may change the tree.
    void onAddedToStage(std::function<void()> handler) { addedToStage_ = std::move(handler); }
    /// Receives every Began, Moved and Ended phase of a touch whose target (the node hit when
    /// it began) is this node or one of its descendants. An empty function removes it.
    void onTouch(std::function<void(const Touch&)> handler) { touchHandler_ = std::move(handler); }
    /// The active touches whose target is this node or one of its descendants (none while
    /// the node is off the stage); Stage::touchesOver tells which lie over it now.
    std::vector<Touch> touches() const;

    /// Expires when the node is destroyed; clocks hold it to drop the node's tweens.
    LifetimeRef lifetime() const { return lifetime_.ref(); }

    /// Visible, not fully transparent and not scaled to zero.
    bool hasVisibleArea() const { return visible && alpha > 0 && scaleX != 0 && scaleY != 0; }

    /// Draws the node; `world` maps local coordinates to the render target and `alpha` is
    /// the combined alpha. Called by the Renderer only.
    virtual void draw(Renderer& renderer, const Matrix& world, double alpha) const;

protected:
    /// A touch phase for this node (see onTouch). The default calls the onTouch handler.
    virtual void touched(const Touch& touch);
    /// Unites `acc` with the node's area mapped by `toSpace`; `any` says whether acc holds one.
    virtual void addBounds(const Matrix& toSpace, Rect& acc, bool& any) const;
    /// Marks the subtree connected, running the hooks of the nodes that were not.
    virtual void connectSubtree();
    /// Marks the subtree disconnected.
    virtual void disconnectSubtree();
    /// The stage, when this node is one.
    virtual Stage* asStage() { return nullptr; }

private:
    friend class Container;
    friend class Stage;

    Container* parent_ = nullptr;
    bool onStage_ = false;
    std::function<void()> addedToStage_;
    std::function<void(const Touch&)> touchHandler_;
    Lifetime lifetime_;
};

} // namespace skarnel
