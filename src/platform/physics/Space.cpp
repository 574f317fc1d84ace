/*
 * Runs the Chipmunk world behind the layer and turns its shape pair callbacks into calls to
 * registered listeners. Membership in the layer changes at once, while the matching engine change
 * goes through request, which applies it directly or queues it during a step, when the engine is
 * locked. A step lets the engine find contacts and solve velocities, then moves the bodies,
 * applies the queue in order and finally rethrows the first listener error. Listeners therefore
 * may change bodies and shapes in the middle of a step, and the dispatcher checks before calls
 * that both shapes still take part.
 */
#include "platform/physics/Space.hpp"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace skarnel {
namespace {

// Both components must be within tolerance: (1e-12, -0.9999999999) becomes exactly (0, -1), while
// a slanted normal passes through unchanged. Listeners can then compare axis normals exactly.
PhysicsVec snapNormal(cpVect n) {
    const double tol = kNormalSnapTolerance;
    if (std::abs(n.x) <= tol && std::abs(std::abs(n.y) - 1.0) <= tol)
        return {0.0, n.y > 0 ? 1.0 : -1.0};
    if (std::abs(n.y) <= tol && std::abs(std::abs(n.x) - 1.0) <= tol)
        return {n.x > 0 ? 1.0 : -1.0, 0.0};
    return {n.x, n.y};
}

Shape* layerShape(const cpShape* shape) { return static_cast<Shape*>(cpShapeGetUserData(shape)); }

std::size_t mixHash(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

} // namespace

/// Turns the engine's per-shape-pair callbacks into the layer's listeners. Owned by its
/// space; installed as the engine's default collision handler.
class CollisionDispatcher final {
public:
    // The default handler serves the pairs that have no handler of their own. The engine keeps a
    // bare pointer to this object, which is why copying is deleted.
    explicit CollisionDispatcher(Space& space) : space_(space) {
        cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space.engineSpace());
        handler->beginFunc = &CollisionDispatcher::onBegin;
        handler->preSolveFunc = &CollisionDispatcher::onPreSolve;
        handler->separateFunc = &CollisionDispatcher::onSeparate;
        handler->userData = this;
    }
    CollisionDispatcher(const CollisionDispatcher&) = delete;
    CollisionDispatcher& operator=(const CollisionDispatcher&) = delete;

    struct PreRecord {
        ListenerSide first;
        ListenerSide second;
        // Set when both sides are equal. Such a listener is called for one orientation only, since
        // the reverse would report the same contact twice.
        bool symmetric;
        PreCollisionListener listener;
    };
    struct BeginRecord {
        ListenerSide first;
        ListenerSide second;
        bool symmetric;
        BeginListener listener;
    };
    // Held by pointer, so a listener that registers another one leaves the running one be.
    std::vector<std::unique_ptr<PreRecord>> pre;
    std::vector<std::unique_ptr<BeginRecord>> begin;

private:
    // One begin listener's overlap of two carriers; counted over their shape pairs.
    struct CountKey {
        // Position in the begin list. Listeners are appended and not removed, so the index keeps
        // identifying the same one.
        std::size_t listener;
        // Address of a Shape or a Body, used for identity and not read through.
        const void* first;
        const void* second;
        bool operator==(const CountKey&) const = default;
    };
    struct CountKeyHash {
        std::size_t operator()(const CountKey& k) const {
            std::size_t h = std::hash<std::size_t>{}(k.listener);
            h = mixHash(h, std::hash<const void*>{}(k.first));
            return mixHash(h, std::hash<const void*>{}(k.second));
        }
    };
    // An engine shape pair, lower address first, so the engine's order does not matter.
    using PairKey = std::pair<const cpShape*, const cpShape*>;
    struct PairKeyHash {
        std::size_t operator()(const PairKey& k) const {
            return mixHash(std::hash<const void*>{}(k.first), std::hash<const void*>{}(k.second));
        }
    };

    static PairKey pairKey(const cpShape* a, const cpShape* b) {
        return std::less<const cpShape*>{}(a, b) ? PairKey{a, b} : PairKey{b, a};
    }

    // A shape takes part while the layer still has it on a body in this space and the
    // engine still has it on that body: a detach or remove inside the step ends it at once.
    bool live(const Shape& shape) const {
        // The engine comparison matters when a shape moves to another body inside a step: the
        // layer already names the new body while the engine's contact still belongs to the old
        // one.
        const Body* body = shape.body();
        return body != nullptr && body->space() == &space_ &&
               body->engineBody() == cpShapeGetBody(shape.engineShape());
    }

    // The carrier of a side in a shape: the shape when it carries one of the side's types,
    // else its body; any-body sides are bodies. Null when the side does not match.
    static const void* carrier(const ListenerSide& side, const Shape& shape) {
        const Body* body = shape.body();
        // Types of the shape and its body are joined for the exclusion, so an excluded type on
        // either one rules out the match.
        if (side.isAnyBody())
            return ((shape.types() | body->types()) & side.excluded()) != 0 ? nullptr : body;
        if ((shape.types() & side.types()) != 0) return &shape;
        if ((body->types() & side.types()) != 0) return body;
        return nullptr;
    }

    // An exception must not travel through Chipmunk's C code, which would leave the space locked.
    // The first one is kept for Space::step to rethrow; later ones in the same step are dropped.
    template <class F> void guarded(F&& f) {
        try {
            f();
        } catch (...) {
            if (!space_.listenerError_) space_.listenerError_ = std::current_exception();
        }
    }

    static cpBool onPreSolve(cpArbiter* arb, cpSpace*, cpDataPointer data) {
        return static_cast<CollisionDispatcher*>(data)->preSolve(arb);
    }
    static cpBool onBegin(cpArbiter* arb, cpSpace*, cpDataPointer data) {
        static_cast<CollisionDispatcher*>(data)->beginContact(arb);
        // Accepting keeps the pair under the engine's watch; whether solid shapes push is decided
        // in preSolve at each step.
        return cpTrue;
    }
    static void onSeparate(cpArbiter* arb, cpSpace*, cpDataPointer data) {
        static_cast<CollisionDispatcher*>(data)->separate(arb);
    }

    cpBool preSolve(cpArbiter* arb) {
        cpShape* ea;
        cpShape* eb;
        cpArbiterGetShapes(arb, &ea, &eb);
        Shape& a = *layerShape(ea);
        Shape& b = *layerShape(eb);
        // Returning false makes the engine ignore the contact for this step, so a shape already
        // taken away no longer pushes.
        if (!live(a) || !live(b)) return cpFalse;
        if (a.sensor() || b.sensor() || pre.empty()) return cpTrue;
        const PhysicsVec n = snapNormal(cpArbiterGetNormal(arb));
        bool accept = true;
        // The size is read again on each pass because a listener may register another, which then
        // also sees this contact.
        for (std::size_t i = 0; i < pre.size(); ++i) {
            if (!live(a) || !live(b)) return cpFalse;
            // The call stands before the &&, so a listener still runs after an earlier one has
            // ignored the contact. One Ignore is enough to drop it.
            accept = runPre(i, a, b, n) && accept;
            // A pair of different sides may match either way round. The normal is negated with the
            // swap, so it keeps its direction relative to the first shape.
            if (!pre[i]->symmetric && live(a) && live(b)) accept = runPre(i, b, a, -n) && accept;
        }
        return accept && live(a) && live(b) ? cpTrue : cpFalse;
    }

    // Runs one pre-collision listener for one orientation; false when it ignores.
    bool runPre(std::size_t index, Shape& first, Shape& second, PhysicsVec normal) {
        // The record lives on the heap, so this reference survives growth of the vector while the
        // listener runs.
        const PreRecord& record = *pre[index];
        if (carrier(record.first, first) == nullptr || carrier(record.second, second) == nullptr)
            return true;
        // Also the answer when the listener throws, so a failed listener leaves the contact solid.
        PreAnswer answer = PreAnswer::Accept;
        guarded([&] {
            answer = record.listener(Contact{&first, &second, first.body(), second.body(), normal});
        });
        return answer == PreAnswer::Accept;
    }

    void beginContact(cpArbiter* arb) {
        cpShape* ea;
        cpShape* eb;
        cpArbiterGetShapes(arb, &ea, &eb);
        Shape& a = *layerShape(ea);
        Shape& b = *layerShape(eb);
        // Begin listeners are served only for pairs with at least one sensor; two solid shapes
        // stop here.
        if ((!a.sensor() && !b.sensor()) || begin.empty()) return;
        const PhysicsVec n = snapNormal(cpArbiterGetNormal(arb));
        const PairKey pair = pairKey(ea, eb);
        for (std::size_t i = 0; i < begin.size(); ++i) {
            if (!live(a) || !live(b)) return;
            runBegin(i, a, b, n, pair);
            if (!begin[i]->symmetric && live(a) && live(b)) runBegin(i, b, a, -n, pair);
        }
    }

    // Counts shape pairs per listener and carrier pair, and calls the listener when the count
    // rises from 0 to 1. If a typed body with two shapes enters a typed sensor, the count goes 1,
    // 2 and the listener runs once; it can run again only after both pairs have separated.
    void runBegin(std::size_t index, Shape& first, Shape& second, PhysicsVec normal,
                  const PairKey& pair) {
        const BeginRecord& record = *begin[index];
        const void* c1 = carrier(record.first, first);
        const void* c2 = carrier(record.second, second);
        if (c1 == nullptr || c2 == nullptr) return;
        // With equal sides the engine may report the shapes in either order. Sorting the carriers
        // by address gives both orders the same key.
        if (record.symmetric && std::less<const void*>{}(c2, c1)) std::swap(c1, c2);
        const CountKey key{index, c1, c2};
        // Noted before the early return below, so that pairs which did not call the listener are
        // also counted down when they separate.
        pairKeys_[pair].push_back(key);
        if (++counts_[key] != 1) return;
        guarded([&] {
            record.listener(Contact{&first, &second, first.body(), second.body(), normal});
        });
    }

    // Undoes exactly what runBegin counted for this pair. It uses the stored keys instead of
    // asking for the carriers again, because types and attachments may have changed since the
    // overlap began.
    void separate(cpArbiter* arb) {
        cpShape* ea;
        cpShape* eb;
        cpArbiterGetShapes(arb, &ea, &eb);
        const auto found = pairKeys_.find(pairKey(ea, eb));
        if (found == pairKeys_.end()) return;
        for (const CountKey& key : found->second) {
            const auto count = counts_.find(key);
            // Erasing at zero lets the next overlap count as a first one and keeps keys of
            // departed objects out of the map.
            if (count != counts_.end() && --count->second <= 0) counts_.erase(count);
        }
        pairKeys_.erase(found);
    }

    Space& space_;
    std::unordered_map<CountKey, int, CountKeyHash> counts_;
    std::unordered_map<PairKey, std::vector<CountKey>, PairKeyHash> pairKeys_;
};

Space::Space(PhysicsVec gravity) : space_(cpSpaceNew()) {
    cpSpaceSetUserData(space_, this);
    setGravity(gravity);
    cpSpaceSetCollisionSlop(space_, kCollisionSlop);
    // Chipmunk's bias is the share of overlap left after one second, so the share left per step is
    // raised to the number of steps. For instance, correcting 0.1 per step at 60 steps leaves
    // 0.9^60, about 0.0018.
    cpSpaceSetCollisionBias(space_, std::pow(1.0 - kOverlapCorrectionPerStep, kStepsPerSecond));
    // Needs the engine space, so it comes after its creation.
    dispatcher_ = std::make_unique<CollisionDispatcher>(*this);
    pending_.reserve(64);
    visitScratch_.reserve(256);
}

Space::~Space() {
    if (stepping_) std::terminate(); // destroying a space inside its own step
    pending_.clear();
    // A copy, because remove erases from the member list. The dispatcher is still alive here, so
    // separations caused by these removals can reach it.
    const std::vector<Body*> members = bodies_;
    for (Body* body : members)
        remove(*body);
    cpSpaceFree(space_);
}

PhysicsVec Space::gravity() const {
    const cpVect g = cpSpaceGetGravity(space_);
    return {g.x, g.y};
}

void Space::setGravity(PhysicsVec gravity) { cpSpaceSetGravity(space_, cpv(gravity.x, gravity.y)); }

void Space::step(double seconds) {
    if (stepping_) throw std::logic_error("a space cannot step inside its own step");
    stepping_ = true;
    ++stepCount_;
    cpSpaceStep(space_, seconds);
    // Runs while the space still counts as stepping, so bodies removed by a listener are still in
    // the engine and get their last move.
    moveBodies(seconds);
    stepping_ = false;
    applyPending();
    // Last on purpose: the bodies have moved and the queue is empty, so a caller that catches the
    // error can step again. The exchange clears the stored error so that it is reported once.
    if (listenerError_) std::rethrow_exception(std::exchange(listenerError_, nullptr));
}

void Space::moveBodies(double seconds) {
    // Every body the engine stepped moves, also one removed inside the step (the engine
    // would have moved it at the start of the step).
    cpSpaceEachBody(
        space_,
        [](cpBody* body, void* dt) {
            if (cpBodyGetType(body) != CP_BODY_TYPE_STATIC)
                cpBodyUpdatePosition(body, *static_cast<double*>(dt));
        },
        &seconds);
}

void Space::add(Body& body) {
    if (body.space_ == this) return;
    if (body.space_ != nullptr) {
        if (body.space_->stepping())
            throw std::logic_error("a body cannot change spaces while its space steps");
        // Outside a step this removal reaches the engine at once, so the check below finds the
        // body free.
        body.space_->remove(body);
    }
    // Catches a body that was removed during another space's step: its layer space is already
    // null, but that engine holds it until the step ends.
    if (cpSpace* engine = cpBodyGetSpace(body.body_); engine != nullptr && engine != space_) {
        throw std::logic_error("a body cannot join a space before it has left its last one");
    }
    body.space_ = this;
    bodies_.push_back(&body);
    request(Change::AddBody, body);
}

void Space::remove(Body& body) {
    if (body.space_ != this) return;
    body.space_ = nullptr;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &body));
    request(Change::RemoveBody, body);
}

// Visits the members present at the start. A body removed by an earlier visit is skipped by the
// membership check, and one added meanwhile waits for the next call.
void Space::forEachBody(const std::function<void(Body&)>& visit) {
    std::vector<Body*> snapshot;
    snapshot.swap(visitScratch_); // a nested call gets a fresh vector
    snapshot.assign(bodies_.begin(), bodies_.end());
    for (Body* body : snapshot) {
        if (body->space_ == this) visit(*body);
    }
    snapshot.clear();
    // Hands the storage back so that later calls need not allocate again.
    visitScratch_.swap(snapshot);
}

void Space::addPreCollisionListener(ListenerSide first, ListenerSide second,
                                    PreCollisionListener listener) {
    const bool symmetric = first == second;
    dispatcher_->pre.push_back(std::make_unique<CollisionDispatcher::PreRecord>(
        CollisionDispatcher::PreRecord{first, second, symmetric, std::move(listener)}));
}

void Space::addBeginListener(ListenerSide first, ListenerSide second, BeginListener listener) {
    const bool symmetric = first == second;
    dispatcher_->begin.push_back(std::make_unique<CollisionDispatcher::BeginRecord>(
        CollisionDispatcher::BeginRecord{first, second, symmetric, std::move(listener)}));
}

// The single way from layer changes to engine changes. The queue keeps call order, so a detach
// followed by an attach inside one step reaches the engine in that order.
void Space::request(Change change, Body& body, Shape* shape) {
    const Pending pending{change, &body, shape};
    if (stepping_)
        pending_.push_back(pending);
    else
        apply(pending);
}

void Space::applyPending() {
    // Applying a change calls no listener, so nothing joins the queue meanwhile.
    for (const Pending& pending : pending_)
        apply(pending);
    pending_.clear();
}

// Checks the engine's present state before acting, so requests already met by an earlier one do
// nothing. If a body is added and then given a shape in one step, AddBody takes in the current
// shape list and the later AttachShape finds the shape already in the engine.
void Space::apply(const Pending& pending) {
    cpBody* body = pending.body->body_;
    const bool bodyIn = cpBodyGetSpace(body) == space_;
    switch (pending.change) {
    case Change::AddBody:
        if (bodyIn) return;
        cpSpaceAddBody(space_, body);
        for (Shape* shape : pending.body->shapes_) {
            if (cpShapeGetSpace(shape->shape_) != nullptr) continue; // leaves its last body first
            // The body is set before the shape joins, since Chipmunk does not let an active shape
            // change bodies.
            cpShapeSetBody(shape->shape_, body);
            cpSpaceAddShape(space_, shape->shape_);
        }
        return;
    case Change::RemoveBody: {
        if (!bodyIn) return;
        // The shapes leave first, so the engine ends their overlaps.
        std::vector<cpShape*> shapes;
        // Asks the engine for its shapes instead of the layer's list, which may already lack one
        // detached in the same step. They are collected first so that removal does not alter the
        // list being walked.
        cpBodyEachShape(
            body,
            [](cpBody*, cpShape* shape, void* out) {
                static_cast<std::vector<cpShape*>*>(out)->push_back(shape);
            },
            &shapes);
        for (cpShape* shape : shapes)
            cpSpaceRemoveShape(space_, shape);
        cpSpaceRemoveBody(space_, body);
        return;
    }
    case Change::AttachShape: {
        cpShape* shape = pending.shape->shape_;
        // If the body is not in the engine, the shape is left out; a later AddBody brings it in
        // with the rest.
        if (!bodyIn || cpShapeGetSpace(shape) != nullptr) return;
        cpShapeSetBody(shape, body);
        cpSpaceAddShape(space_, shape);
        return;
    }
    case Change::DetachShape: {
        cpShape* shape = pending.shape->shape_;
        // The body is compared too, so a late request cannot remove a shape that now belongs to
        // another body.
        if (cpShapeGetSpace(shape) != space_ || cpShapeGetBody(shape) != body) return;
        cpSpaceRemoveShape(space_, shape);
        return;
    }
    case Change::Reindex:
        // Outside the engine there is nothing to refresh; shapes are placed afresh when they are
        // added.
        if (bodyIn) cpSpaceReindexShapesForBody(space_, body);
        return;
    }
}

} // namespace skarnel
