#pragma once
// The physics space: gravity, the fixed step, the bodies in it, and the one dispatcher
// that turns the engine's contacts into the game's pre-collision and begin listeners.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/Body.hpp"
#include "platform/physics/CallbackType.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/physics/Shape.hpp"

struct cpSpace;

namespace skarnel {

/// What a listener hears: the two touching shapes and their bodies, ordered as the
/// listener's sides, and the contact normal pointing from the first to the second (y down,
/// snapped onto an axis within kNormalSnapTolerance).
struct Contact {
    Shape* shapeA;
    Shape* shapeB;
    Body* bodyA;
    Body* bodyB;
    PhysicsVec normal;
};

/// A pre-collision listener's answer for one contact in one step.
enum class PreAnswer { Accept, Ignore };

using PreCollisionListener = std::function<PreAnswer(const Contact&)>;
using BeginListener = std::function<void(const Contact&)>;

class CollisionDispatcher;

/// Overlap the solver leaves between touching shapes, in units: a body resting on a floor
/// sinks this far into it, well under half a unit on 20-unit tiles, and the contact stays
/// found from step to step, so the body neither jitters nor loses its floor.
inline constexpr double kCollisionSlop = 0.25;
/// Share of the overlap beyond the slop that the solver pushes out in one step of 1/60 s.
/// A body landing at the fall cap sinks at most one step's fall (about 4 units) and is out
/// again within a few frames, without being thrown back up.
inline constexpr double kOverlapCorrectionPerStep = 0.3;
/// The step rate the correction share is given for (steps per second).
inline constexpr double kStepsPerSecond = 60;

/// Solids hold. Chipmunk moves bodies first and then finds and solves contacts, so a
/// velocity written between steps (a walk of 120 units/s, set every frame) would move a
/// body into a wall by its whole step before the solver could stop it, and only the slow
/// overlap correction would push it back: the body ends up deep inside, or through, a
/// one-tile wall. So `step` turns the engine's order round: it finds the contacts where the
/// bodies stand, integrates the velocities (gravity) and solves them, and only then moves
/// every body by its solved velocity (bodies carry a position function that does nothing,
/// and the space moves them after the engine's step). A velocity that the game or a
/// listener writes is seen by the solver in the same step and moves the body in that step,
/// within its contacts. Positions written directly are not checked against solids.
///
/// The space owns its engine space and its listeners; it refers to its bodies without
/// owning them. Listeners run inside `step`; there they may move bodies, set velocities,
/// add and remove bodies and attach and detach shapes: such adds, removes, attaches and
/// detaches reach the engine right after the step, in call order, while `space()` and
/// `body()` change at once. Never destroy a body, a shape or the space during a step.
class Space final {
public:
    explicit Space(PhysicsVec gravity = {});
    ~Space();
    Space(const Space&) = delete;
    Space& operator=(const Space&) = delete;

    PhysicsVec gravity() const;
    void setGravity(PhysicsVec gravity);

    /// Advances the world by `seconds` and then applies the changes queued inside.
    void step(double seconds);
    /// True while `step` runs (inside the listeners).
    bool stepping() const { return stepping_; }
    /// How many steps have begun; inside a step, that step's number (from 1). Lets a
    /// listener act at most once per step.
    std::uint64_t stepCount() const { return stepCount_; }

    /// Puts a body with its attached shapes into the space. Adding a body that is already
    /// in, does nothing; a body in another (idle) space leaves that one first.
    void add(Body& body);
    /// Takes a body out, its shapes first so that their overlaps end. Removing a body that
    /// is not in the space does nothing.
    void remove(Body& body);
    bool contains(const Body& body) const { return body.space() == this; }

    /// The bodies in the space, in the order they were added.
    const std::vector<Body*>& bodies() const { return bodies_; }
    /// Calls `visit` for every body in the space, in order; bodies may be added or removed
    /// meanwhile (a removed one is skipped, an added one waits for the next call).
    void forEachBody(const std::function<void(Body&)>& visit);

    /// Registers a pre-collision listener for touching solid shapes of a carrier of
    /// `first` and a carrier of `second`. It runs in every step for each such shape pair,
    /// before the contact is solved; the contact is ignored for that step when any
    /// matching listener answers Ignore. Listeners run in registration order (there is no
    /// precedence). A pair that matches both ways is heard once per way, except by a
    /// listener whose two sides are equal, which hears it once in the engine's order.
    void addPreCollisionListener(ListenerSide first, ListenerSide second,
                                 PreCollisionListener listener);
    /// Registers a begin listener for sensor overlaps (at least one shape a sensor) between
    /// a carrier of `first` and one of `second`. It runs once when their first shapes start
    /// to overlap and again only after all their shapes have parted. The carrier is the
    /// shape where the shape carries the side's type, else its body; any-body sides are
    /// bodies.
    void addBeginListener(ListenerSide first, ListenerSide second, BeginListener listener);

    cpSpace* engineSpace() const { return space_; }

private:
    friend class Body;
    friend class CollisionDispatcher;

    enum class Change { AddBody, RemoveBody, AttachShape, DetachShape, Reindex };
    struct Pending {
        Change change;
        Body* body;
        Shape* shape;
    };

    /// Hands one change to the engine: at once, or right after the step inside one.
    void request(Change change, Body& body, Shape* shape = nullptr);
    void apply(const Pending& pending);
    void applyPending();
    /// Moves every non-static engine body by its solved velocity (the end of a step).
    void moveBodies(double seconds);
    void shapeAttached(Shape& shape, Body& body) { request(Change::AttachShape, body, &shape); }
    void shapeDetached(Shape& shape, Body& body) { request(Change::DetachShape, body, &shape); }
    void reindex(Body& body) { request(Change::Reindex, body); }

    cpSpace* space_;
    std::unique_ptr<CollisionDispatcher> dispatcher_;
    std::vector<Body*> bodies_;
    std::vector<Pending> pending_;
    std::vector<Body*> visitScratch_;
    std::exception_ptr listenerError_;
    std::uint64_t stepCount_ = 0;
    bool stepping_ = false;
};

} // namespace skarnel
