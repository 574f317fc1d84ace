#include "platform/physics/Shape.hpp"

#include <chipmunk/chipmunk.h>

#include <exception>
#include <numbers>
#include <stdexcept>

#include "platform/physics/Body.hpp"
#include "platform/physics/Space.hpp"

namespace skarnel {

Shape::Shape(const Box& box)
    : kind_(Kind::Box), width_(box.width), height_(box.height), offset_(box.offset),
      shape_(cpBoxShapeNew2(nullptr,
                            cpBBNew(box.offset.x - box.width / 2, box.offset.y - box.height / 2,
                                    box.offset.x + box.width / 2, box.offset.y + box.height / 2),
                            0.0)) {
    if (!(box.width > 0.0) || !(box.height > 0.0)) throw std::invalid_argument("a box needs a positive size");
    cpShapeSetUserData(shape_, this);
    applyFilter();
    setMaterial(material_);
}

Shape::Shape(const Circle& circle)
    : kind_(Kind::Circle), width_(2 * circle.radius), height_(2 * circle.radius), offset_(circle.offset),
      shape_(cpCircleShapeNew(nullptr, circle.radius, cpv(circle.offset.x, circle.offset.y))) {
    if (!(circle.radius > 0.0)) throw std::invalid_argument("a circle needs a positive radius");
    cpShapeSetUserData(shape_, this);
    applyFilter();
    setMaterial(material_);
}

Shape::~Shape() {
    if (cpSpace* engine = cpShapeGetSpace(shape_); engine != nullptr || body_ != nullptr) {
        const auto* space = engine != nullptr ? static_cast<const Space*>(cpSpaceGetUserData(engine)) : nullptr;
        if ((space != nullptr && space->stepping()) || (body_ != nullptr && body_->space() != nullptr && body_->space()->stepping())) {
            std::terminate(); // destroying a shape inside a step
        }
    }
    detach();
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

void Shape::applyFilter() { cpShapeSetFilter(shape_, cpShapeFilterNew(CP_NO_GROUP, filter_.group, filter_.mask)); }

void Shape::setMaterial(const Material& material) {
    material_ = material;
    cpShapeSetElasticity(shape_, material.elasticity);
    cpShapeSetFriction(shape_, material.friction);
}

void Shape::detach() {
    if (body_ != nullptr) body_->detach(*this);
}

} // namespace skarnel
