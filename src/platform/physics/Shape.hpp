#pragma once
// A collision shape: a box (rectangle with a local offset) or a circle, in the
// coordinates of the body it is attached to.
#include "platform/physics/CallbackType.hpp"
#include "platform/physics/PhysicsTypes.hpp"

struct cpShape;

namespace skarnel {

class Body;

/// The shape owns its engine shape; the body it is attached to does not own it. Destroying
/// an attached shape detaches it first: never do that during a step.
class Shape final {
public:
    /// A rectangle width × height whose centre sits at `offset` in body coordinates.
    struct Box {
        double width;
        double height;
        PhysicsVec offset{};
    };
    /// A circle of the given radius centred at `offset` in body coordinates.
    struct Circle {
        double radius;
        PhysicsVec offset{};
    };
    enum class Kind { Box, Circle };

    explicit Shape(const Box& box);
    explicit Shape(const Circle& circle);
    ~Shape();
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    Kind kind() const { return kind_; }
    /// Box: width and height; circle: both the diameter.
    double width() const { return width_; }
    double height() const { return height_; }
    double radius() const { return width_ / 2; }
    PhysicsVec offset() const { return offset_; }
    /// Area in square units (the share of the body's mass when its rotation is free).
    double area() const;

    /// A sensor reports overlaps (also with other sensors) and never pushes.
    bool sensor() const { return sensor_; }
    void setSensor(bool sensor);

    const CollisionFilter& filter() const { return filter_; }
    void setFilter(const CollisionFilter& filter);

    const Material& material() const { return material_; }
    void setMaterial(const Material& material);

    void addType(const CallbackType& type) { types_ |= type.bit(); }
    void removeType(const CallbackType& type) { types_ &= ~type.bit(); }
    bool hasType(const CallbackType& type) const { return (types_ & type.bit()) != 0; }
    /// The types on the shape itself (not its body's).
    CallbackTypeSet types() const { return types_; }

    /// The body the shape is attached to, or null. Changes at once, also inside a step.
    Body* body() const { return body_; }
    /// Detaches the shape from its body, if any.
    void detach();

    cpShape* engineShape() const { return shape_; }

private:
    friend class Body;
    friend class Space;
    void applyFilter();

    Kind kind_;
    double width_;
    double height_;
    PhysicsVec offset_;
    cpShape* shape_;
    Body* body_ = nullptr;
    CallbackTypeSet types_ = 0;
    CollisionFilter filter_{};
    Material material_{};
    bool sensor_ = false;
};

} // namespace skarnel
