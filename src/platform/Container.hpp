#pragma once
// A display node with ordered children, drawn bottom (index 0) to top.
#include <vector>

#include "platform/DisplayObject.hpp"

namespace skarnel {

/// Links its children without owning them: a child destroyed elsewhere unlinks itself, and
/// a container destroyed first leaves its children alive and parentless.
class Container : public DisplayObject {
public:
    Container() = default;
    ~Container() override;

    /// Puts `child` on top of the others. A child of another container moves here; a child of
    /// this one moves to the top. Adding the container itself or one of its ancestors is
    /// refused (traced).
    void addChild(DisplayObject& child) { addChildAt(child, childCount()); }
    /// Inserts `child` at `index` (0 = bottom); the index is clamped to 0..childCount().
    void addChildAt(DisplayObject& child, int index);
    /// Unlinks `child`; false when it is not a child of this container.
    bool removeChild(DisplayObject& child);
    /// Unlinks and returns the child at `index`, or null for an index out of range.
    DisplayObject* removeChildAt(int index);
    /// Unlinks every child.
    void removeChildren();

    int childCount() const { return static_cast<int>(children_.size()); }
    /// The child at `index`, or null for an index out of range.
    DisplayObject* childAt(int index) const;
    /// The index of `child`, or -1 when it is not a child of this container.
    int getChildIndex(const DisplayObject& child) const;
    /// True for the container itself and every node below it.
    bool contains(const DisplayObject& node) const;

    Rect localBounds() const override;
    DisplayObject* hitTest(Point local) override;
    void draw(Renderer& renderer, const Matrix& world, double alpha) const override;

protected:
    void addBounds(const Matrix& toSpace, Rect& acc, bool& any) const override;
    void connectSubtree() override;
    void disconnectSubtree() override;

private:
    friend class DisplayObject;
    /// Drops `child` from the list without any other effect (the child is being destroyed).
    void unlink(DisplayObject& child);

    std::vector<DisplayObject*> children_;
};

} // namespace skarnel
