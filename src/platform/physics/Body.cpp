/*
 * Wraps one Chipmunk body and keeps two records in step: the layer's own fields, which change at
 * once, and the engine body, which follows directly or through the space's queue. Changes to mass,
 * gravity mass, rotation lock or shapes all end in applyMassModel, which recomputes the engine's
 * mass, moment and velocity function from the fields. The engine body points back to its wrapper
 * through its user data, and its position function does nothing because the space moves bodies
 * itself.
 */
#include "platform/physics/Body.hpp"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/physics/Shape.hpp"
#include "platform/physics/Space.hpp"

namespace skarnel {
namespace {

cpBody* newEngineBody(BodyType type) {
    switch (type) {
    case BodyType::Dynamic:
        return cpBodyNew(1.0, 1.0);
    case BodyType::Kinematic:
        return cpBodyNewKinematic();
    case BodyType::Static:
        return cpBodyNewStatic();
    }
    return nullptr;
}

// Gravity scaled by the body's gravity mass over its mass; the rest is the engine's own
// velocity integration.
void scaledGravityVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
    // Relies on the user data set in the constructor. A gravity mass of 0.5 on a mass of 1 halves
    // the gravity vector; damping is passed on unchanged.
    const auto* self = static_cast<const Body*>(cpBodyGetUserData(body));
    cpBodyUpdateVelocity(body, cpvmult(gravity, self->gravityScale()), damping, dt);
}

// Bodies move at the end of the space's step, after the solver (see Space::step).
void holdPosition(cpBody*, cpFloat) {}

// The moment of one shape that carries `mass`, about the body's origin.
double shapeMoment(const Shape& shape, double mass) {
    const PhysicsVec o = shape.offset();
    if (shape.kind() == Shape::Kind::Circle)
        return cpMomentForCircle(mass, 0.0, shape.radius(), cpv(o.x, o.y));
    const double hw = shape.width() / 2;
    const double hh = shape.height() / 2;
    return cpMomentForBox2(mass, cpBBNew(o.x - hw, o.y - hh, o.x + hw, o.y + hh));
}

} // namespace

Body::Body(BodyType type) : type_(type), body_(newEngineBody(type)) {
    cpBodySetUserData(body_, this);
    cpBodySetPositionUpdateFunc(body_, holdPosition);
    applyMassModel();
}

Body::~Body() {
    // Leaving the space first takes the engine shapes out of the engine too, which must happen
    // before their body is cleared and the engine body is freed.
    if (space_ != nullptr) {
        if (space_->stepping()) std::terminate(); // destroying a body inside a step
        space_->remove(*this);
    }
    for (Shape* shape : shapes_) {
        shape->body_ = nullptr;
        cpShapeSetBody(shape->shape_, nullptr);
    }
    cpBodyFree(body_);
}

PhysicsVec Body::position() const {
    const cpVect p = cpBodyGetPosition(body_);
    return {p.x, p.y};
}

void Body::setPosition(PhysicsVec position) {
    cpBodySetPosition(body_, cpv(position.x, position.y));
    reindexIfStatic();
}

PhysicsVec Body::velocity() const {
    const cpVect v = cpBodyGetVelocity(body_);
    return {v.x, v.y};
}

void Body::setVelocity(PhysicsVec velocity) {
    cpBodySetVelocity(body_, cpv(velocity.x, velocity.y));
}

double Body::rotation() const { return cpBodyGetAngle(body_); }

void Body::setRotation(double radians) {
    cpBodySetAngle(body_, radians);
    reindexIfStatic();
}

double Body::angularVelocity() const { return cpBodyGetAngularVelocity(body_); }

void Body::setAngularVelocity(double radiansPerSecond) {
    cpBodySetAngularVelocity(body_, radiansPerSecond);
}

void Body::setRotationLocked(bool locked) {
    rotationLocked_ = locked;
    // An infinite moment stops new spin but keeps the spin the body already has, so that is
    // cleared here.
    if (locked) cpBodySetAngularVelocity(body_, 0.0);
    applyMassModel();
}

double Body::mass() const { return type_ == BodyType::Dynamic ? mass_ : INFINITY; }

void Body::setMass(double mass) {
    // Written as a negated comparison so that NaN is refused as well. Later divisions by the mass
    // depend on this check.
    if (!(mass > 0.0) || !std::isfinite(mass))
        throw std::invalid_argument("a body's mass must be positive and finite");
    mass_ = mass;
    applyMassModel();
}

double Body::gravityMass() const { return gravityMassSet_ ? gravityMass_ : mass_; }

void Body::setGravityMass(double gravityMass) {
    gravityMass_ = gravityMass;
    gravityMassSet_ = true;
    applyMassModel();
}

double Body::gravityScale() const {
    return type_ == BodyType::Dynamic ? gravityMass() / mass_ : 0.0;
}

void Body::applyMassModel() {
    if (type_ != BodyType::Dynamic) return;
    cpBodySetMass(body_, mass_);
    // The infinite moment stays for a locked body, since no torque can then turn it.
    double moment = INFINITY;
    if (!rotationLocked_) {
        double totalArea = 0.0;
        for (const Shape* shape : shapes_)
            totalArea += shape->area();
        // Each shape carries mass in proportion to its area: with mass 2 and areas 300 and 100,
        // the shapes carry 1.5 and 0.5, and their moments about the body's origin add up.
        if (totalArea > 0.0) {
            moment = 0.0;
            for (const Shape* shape : shapes_)
                moment += shapeMoment(*shape, mass_ * shape->area() / totalArea);
        } else {
            moment = mass_;
        }
        if (!(moment > 0.0)) moment = mass_;
    }
    cpBodySetMoment(body_, moment);
    // The engine's own integration when gravity pulls fully, the scaled one otherwise.
    if (gravityScale() == 1.0)
        cpBodySetVelocityUpdateFunc(body_, cpBodyUpdateVelocity);
    else
        cpBodySetVelocityUpdateFunc(body_, scaledGravityVelocity);
}

// Chipmunk refreshes the shapes of moving bodies during a step but not those of static ones, so a
// moved static body would keep colliding at its old place without this.
void Body::reindexIfStatic() {
    if (type_ == BodyType::Static && space_ != nullptr) space_->reindex(*this);
}

void Body::attach(Shape& shape) {
    if (shape.body_ == this) return;
    if (shape.body_ != nullptr) shape.body_->detach(shape);
    shape.body_ = this;
    shapes_.push_back(&shape);
    // A shape moved between bodies inside a step is still held by the engine, which does not allow
    // its body to change then. In that case the queued change sets the body after the step.
    if (cpShapeGetSpace(shape.shape_) == nullptr) cpShapeSetBody(shape.shape_, body_);
    applyMassModel();
    if (space_ != nullptr) space_->shapeAttached(shape, *this);
}

void Body::detach(Shape& shape) {
    if (shape.body_ != this) return;
    // The body check above guarantees that the shape is in the list, so the search cannot come
    // back empty.
    shapes_.erase(std::find(shapes_.begin(), shapes_.end(), &shape));
    shape.body_ = nullptr;
    applyMassModel();
    // The space is told last, when the layer's records already show the shape as gone.
    if (space_ != nullptr) space_->shapeDetached(shape, *this);
}

} // namespace skarnel
