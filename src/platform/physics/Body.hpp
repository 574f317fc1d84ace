#pragma once
// A rigid body of the physics layer: dynamic, kinematic or static, with its position,
// velocity, rotation, mass model, callback types, attached shapes and user data.
#include <functional>
#include <vector>

#include "platform/physics/CallbackType.hpp"
#include "platform/physics/PhysicsTypes.hpp"

struct cpBody;

namespace skarnel {

class DisplayObject;
class Shape;
class Space;
class Body;

enum class BodyType { Dynamic, Kinematic, Static };

/// Base of every game object that a body can name as its parent; a listener gets the
/// object back with `body.userData().parentAs<Enemy>()`.
class BodyParent {
public:
    virtual ~BodyParent() = default;
};

/// What a game object hangs on its body. Nothing here is owned by the body.
struct BodyUserData {
    /// The game object the body belongs to (not owned).
    BodyParent* parent = nullptr;
    /// The display object that follows the body (not owned).
    DisplayObject* graphic = nullptr;
    /// Called after each step by whoever copies body positions to the pictures.
    std::function<void(Body&)> graphicUpdate;

    template <class T> T* parentAs() const { return dynamic_cast<T*>(parent); }
};

/// Mass model, the same for every body of the game:
/// - a dynamic body has mass 1 unless `setMass` says otherwise; shapes add no mass;
/// - gravity accelerates a body by gravity × gravityMass / mass, and the gravity mass
///   follows the mass until `setGravityMass` is called: an untouched body falls with the
///   space's full gravity, gravity mass 0 floats, half the mass falls at half the rate;
/// - with rotation locked the moment of inertia is infinite; otherwise the mass is spread
///   over the attached shapes by area (a body with no shape gets the moment of its mass
///   at distance 1);
/// - kinematic and static bodies have infinite mass and ignore gravity.
///
/// The body owns its engine body; it does not own its shapes or its space. Destroying a
/// body takes it out of its space and detaches its shapes: never do that during a step.
class Body final {
public:
    explicit Body(BodyType type = BodyType::Dynamic);
    ~Body();
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    BodyType type() const { return type_; }

    PhysicsVec position() const;
    void setPosition(PhysicsVec position);
    PhysicsVec velocity() const;
    void setVelocity(PhysicsVec velocity);
    /// Rotation in radians, clockwise on screen.
    double rotation() const;
    void setRotation(double radians);
    double angularVelocity() const;
    void setAngularVelocity(double radiansPerSecond);

    bool rotationLocked() const { return rotationLocked_; }
    void setRotationLocked(bool locked);

    /// Mass in the layer's mass units (dynamic bodies only; others report infinity).
    double mass() const;
    void setMass(double mass);
    double gravityMass() const;
    void setGravityMass(double gravityMass);
    /// gravityMass / mass: the share of the space's gravity that pulls this body.
    double gravityScale() const;

    /// Callback types carried by the body; they stand for every shape of the body.
    void addType(const CallbackType& type) { types_ |= type.bit(); }
    void removeType(const CallbackType& type) { types_ &= ~type.bit(); }
    bool hasType(const CallbackType& type) const { return (types_ & type.bit()) != 0; }
    CallbackTypeSet types() const { return types_; }

    /// Attaches a shape (taking it off any other body first). Allowed at any time; inside a
    /// step the shape joins the engine right after the step.
    void attach(Shape& shape);
    /// Detaches a shape of this body; at once for the layer, for the engine after the step
    /// when called inside one. Does nothing for a shape of another body.
    void detach(Shape& shape);
    /// The attached shapes, in attach order.
    const std::vector<Shape*>& shapes() const { return shapes_; }

    /// The space the body is in, or null. Changes at once, also inside a step.
    Space* space() const { return space_; }

    BodyUserData& userData() { return userData_; }
    const BodyUserData& userData() const { return userData_; }

    /// The engine body, for the layer and its debug draw.
    cpBody* engineBody() const { return body_; }

private:
    friend class Space;
    void applyMassModel();
    void reindexIfStatic();

    BodyType type_;
    cpBody* body_;
    Space* space_ = nullptr;
    std::vector<Shape*> shapes_;
    CallbackTypeSet types_ = 0;
    BodyUserData userData_;
    double mass_ = 1.0;
    double gravityMass_ = 1.0;
    bool gravityMassSet_ = false;
    bool rotationLocked_ = false;
};

} // namespace skarnel
