/*
 * Pairs each layer shape with one Chipmunk shape, created without a body and linked back through
 * user data. Settings are stored here and copied to the engine shape, so getters need no engine
 * call. Attaching and detaching go through the body, which informs the space; the destructor
 * follows that path before it frees the engine shape.
 */
#include "platform/physics/Shape.hpp"

#include <chipmunk/chipmunk.h>

#include <exception>
#include <numbers>
#include <stdexcept>

#include "platform/physics/Body.hpp"
#include "platform/physics/Space.hpp"

namespace skarnel {
namespace {

cpShape* newBox(const Shape::Box& box) {
    // The negated comparisons also refuse NaN.
    if (!(box.width > 0.0) || !(box.height > 0.0))
        throw std::invalid_argument("a box needs a positive size");
    const PhysicsVec o = box.offset;
    return cpBoxShapeNew2(nullptr,
                          cpBBNew(o.x - box.width / 2, o.y - box.height / 2, o.x + box.width / 2,
                                  o.y + box.height / 2),
                          0.0);
}

cpShape* newCircle(const Shape::Circle& circle) {
    if (!(circle.radius > 0.0)) throw std::invalid_argument("a circle needs a positive radius");
    return cpCircleShapeNew(nullptr, circle.radius, cpv(circle.offset.x, circle.offset.y));
}

} // namespace

Shape::Shape(const Box& box)
    : kind_(Kind::Box), width_(box.width), height_(box.height), offset_(box.offset),
      shape_(newBox(box)) {
    cpShapeSetUserData(shape_, this);
    applyFilter();
    setMaterial(material_);
}

Shape::Shape(const Circle& circle)
    : kind_(Kind::Circle), width_(2 * circle.radius), height_(2 * circle.radius),
      offset_(circle.offset), shape_(newCircle(circle)) {
    cpShapeSetUserData(shape_, this);
    applyFilter();
    setMaterial(material_);
}

Shape::~Shape() {
    const Space* space = body_ != nullptr ? body_->space() : nullptr;
    // The engine's space takes precedence over the body's: a shape detached inside a step has no
    // body any more, yet the engine still holds it until the step ends.
    if (cpSpace* engine = cpShapeGetSpace(shape_))
        space = static_cast<const Space*>(cpSpaceGetUserData(engine));
    if (space != nullptr && space->stepping()) std::terminate(); // destroying a shape inside a step
    detach();
    // Chipmunk must not keep a pointer to a freed shape, so one that is still in a space after the
    // detach is removed here.
    if (cpSpace* engine = cpShapeGetSpace(shape_)) cpSpaceRemoveShape(engine, shape_);
    cpShapeFree(shape_);
}

double Shape::area() const {
    return kind_ == Kind::Box ? width_ * height_ : std::numbers::pi * radius() * radius();
}

void Shape::setSensor(bool sensor) {
    sensor_ = sensor;
    cpShapeSetSensor(shape_, sensor);
}

void Shape::setFilter(const CollisionFilter& filter) {
    filter_ = filter;
    applyFilter();
}

void Shape::applyFilter() {
    // With no Chipmunk group set, only the bits decide: the layer's group becomes Chipmunk's
    // categories and the mask stays the mask.
    cpShapeSetFilter(shape_, cpShapeFilterNew(CP_NO_GROUP, filter_.group, filter_.mask));
}

void Shape::setMaterial(const Material& material) {
    material_ = material;
    cpShapeSetElasticity(shape_, material.elasticity);
    cpShapeSetFriction(shape_, material.friction);
}

void Shape::detach() {
    if (body_ != nullptr) body_->detach(*this);
}

} // namespace skarnel
