// Cost of one physics step in a busy room, through the layer and through bare Chipmunk with
// the same bodies, shapes, filters and materials. The layer should cost at most 1.3 times
// the bare step. Both use the layer's slop and overlap correction; the layer also moves
// its bodies after the solver instead of before the contacts are found.
//
// The room: one static body of 150 rectangles (floor, ceiling, two walls), 40 dynamic
// walkers with a solid 20 × 20 hit box (20 of them also carry a 26 × 34 sensor), and 20
// kinematic shots with a sensor circle: 60 moving bodies and 40 sensors. The layer variant
// registers the game's 22 listeners (3 pre-collision, 19 begin).
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/Space.hpp"

namespace {

using namespace skarnel;

constexpr double kStep = 1.0 / 60.0; // seconds
constexpr double kGravity = 500;     // units per second², downward
// 60 floor tiles of 20 units give this width, so the rectangles at x 10 and 1190 end exactly at 0
// and 1200.
constexpr double kRoomWidth = 1200;  // units
constexpr double kTile = 20;         // units
constexpr int kWalkers = 40;
constexpr int kWalkersWithSensor = 20;
constexpr int kShots = 20;
constexpr double kWalkSpeed = 40;  // units per second
constexpr double kShotSpeed = 120; // units per second
constexpr int kWarmUpSteps = 60;

struct Rect {
    double x, y, w, h; // centre and size
};

// 60 floor, 60 ceiling and 2 × 15 wall rectangles.
std::vector<Rect> roomRectangles() {
    std::vector<Rect> rects;
    // Positive y is down. The floor's centres at 410 put its top at 400, and the ceiling's at 10
    // put its underside at 20; the counts of walkers in the room test against these two edges.
    for (int i = 0; i < 60; ++i) {
        rects.push_back({kTile * i + kTile / 2, 410, kTile, kTile});
        rects.push_back({kTile * i + kTile / 2, 10, kTile, kTile});
    }
    // Centres from 30 to 310 make each wall span y 20 to 320, starting right under the ceiling
    // tiles.
    for (int i = 0; i < 15; ++i) {
        rects.push_back({10, 30 + kTile * i, kTile, kTile});
        rects.push_back({kRoomWidth - 10, 30 + kTile * i, kTile, kTile});
    }
    return rects;
}

// The 27.5 spacing keeps the 20-wide hit boxes and the 26-wide sensors of neighbours apart at the
// start. The last walker stands at 50 + 39 × 27.5 = 1122.5.
double walkerX(int i) { return 50 + i * 27.5; }
double shotX(int i) { return 40 + i * 55.0; }
// Heights cycle through 360, 370, 380 and 390. With a radius of 5 the lowest shot reaches 395,
// just above the floor's top at 400.
double shotY(int i) { return 360 + (i % 4) * 10.0; }

// Turns a mover around at the room's sides; the same rule for both variants.
double steer(double x, double vx, double speed, double margin) {
    // The side decides the direction whatever the old velocity was, so a mover already turned is
    // not flipped again on the next step. With margin 40, a walker at x 39 gets +40 and one at
    // 1161 gets -40.
    if (x < margin) return speed;
    if (x > kRoomWidth - margin) return -speed;
    // A speed of exactly zero becomes a move to the right, which also starts the bodies on the
    // first step. Other speeds pass through unchanged, including those the solver has altered.
    return vx == 0 ? speed : vx;
}

// --- The layer ---

struct LayerRoom {
    // Members are destroyed in reverse order: bodies first, then shapes, then the space, and the
    // callback types last. Reordering these declarations changes that teardown.
    std::array<std::unique_ptr<CallbackType>, 25> types;
    Space space{{0, kGravity}};
    std::vector<std::unique_ptr<Shape>> shapes;
    std::vector<std::unique_ptr<Body>> bodies;
    std::vector<Body*> walkers, shots;
    // Sum of begin calls and of pre-collision calls whose normal has x exactly 1. The listeners
    // reach it through a captured this, so the room must stay at its address.
    long heard = 0;

    CallbackType& type(int i) { return *types[i]; }
    Shape& box(Body& b, double w, double h, PhysicsVec offset, bool sensor, CollisionFilter filter) {
        // The vector holds owning pointers, so the returned reference stays valid when later
        // shapes make the vector grow.
        shapes.push_back(std::make_unique<Shape>(Shape::Box{w, h, offset}));
        shapes.back()->setSensor(sensor);
        shapes.back()->setFilter(filter);
        b.attach(*shapes.back());
        return *shapes.back();
    }

    LayerRoom() {
        for (auto& t : types) t = std::make_unique<CallbackType>();
        CallbackType& floorCb = type(0);
        CallbackType& enemyCb = type(1);
        CallbackType& enemyShapeCb = type(2);
        CallbackType& playerCb = type(3);
        CallbackType& playerBodyCb = type(4);
        CallbackType& bulletCb = type(5);
        CallbackType& spiderCb = type(6);

        bodies.push_back(std::make_unique<Body>(BodyType::Static));
        Body& room = *bodies.back();
        room.addType(floorCb);
        // The room body stays at the origin, so each rectangle's centre serves directly as the
        // shape's offset.
        for (const Rect& r : roomRectangles()) box(room, r.w, r.h, {r.x, r.y}, false, {2, kAllCollisionBits});
        space.add(room);

        for (int i = 0; i < kWalkers; ++i) {
            bodies.push_back(std::make_unique<Body>(BodyType::Dynamic));
            Body& w = *bodies.back();
            w.setRotationLocked(true);
            w.addType(enemyCb);
            // Centre 390 plus half of the 20-unit box is 400, so walkers start resting on the
            // floor rather than falling onto it.
            w.setPosition({walkerX(i), 390});
            // Category 2 with mask 3 (bits 1 and 2) lets the hit box meet the room and other
            // walkers, both in category 2. The bare room passes the same 2 and 3.
            box(w, 20, 20, {}, false, {2, 3}).setMaterial(Material::frictionless());
            // The first 20 walkers carry the sensor and its type; the other 20 carry enemyShapeCb
            // on their hit box. That split gives the listener pairs something to match. The offset
            // of -2 makes the sensor span y -19 to 15, as the bare room's box states directly.
            if (i < kWalkersWithSensor) box(w, 26, 34, {0, -2}, true, {}).addType(playerCb);
            else w.shapes().front()->addType(enemyShapeCb);
            space.add(w);
            walkers.push_back(&w);
        }
        for (int i = 0; i < kShots; ++i) {
            bodies.push_back(std::make_unique<Body>(BodyType::Kinematic));
            Body& s = *bodies.back();
            s.addType(bulletCb);
            s.setPosition({shotX(i), shotY(i)});
            shapes.push_back(std::make_unique<Shape>(Shape::Circle{5}));
            shapes.back()->setSensor(true);
            s.attach(*shapes.back());
            space.add(s);
            shots.push_back(&s);
        }

        // The game's listeners: three pre-collision, nineteen begin.
        auto accept = [this](const Contact& c) {
            // Reading the normal makes the listener do a little real work. Accepting each contact
            // leaves the solver the same collisions as in the bare room, which has no listeners.
            heard += c.normal.x == 1.0;
            return PreAnswer::Accept;
        };
        auto note = [this](const Contact&) { ++heard; };
        space.addPreCollisionListener(enemyShapeCb, enemyShapeCb, accept);
        // Walkers carry enemyCb, so the exception leaves the room and the shots as the possible
        // other side here.
        space.addPreCollisionListener(enemyShapeCb, ListenerSide::anyBodyExcept({&playerBodyCb, &enemyCb}), accept);
        space.addPreCollisionListener(spiderCb, ListenerSide::anyBody(), accept);
        // No body or shape in this room carries types 7 to 20. Listeners that name them are there
        // for the cost of having them registered and matched against.
        space.addBeginListener(enemyShapeCb, type(7), note);
        space.addBeginListener(enemyShapeCb, type(8), note);
        space.addBeginListener(enemyShapeCb, type(9) | type(10), note);
        space.addBeginListener(type(7), floorCb, note);
        space.addBeginListener(type(7), type(10), note);
        space.addBeginListener(type(7), type(11), note);
        space.addBeginListener(type(7), type(12), note);
        space.addBeginListener(type(7), type(13), note);
        space.addBeginListener(type(8), type(14), note);
        space.addBeginListener(bulletCb, floorCb, note);
        space.addBeginListener(playerCb, type(10), note);
        space.addBeginListener(playerCb, enemyShapeCb, note);
        space.addBeginListener(playerCb, type(15), note);
        space.addBeginListener(playerCb, bulletCb, note);
        space.addBeginListener(playerCb, type(16), note);
        space.addBeginListener(playerCb, type(17), note);
        space.addBeginListener(playerCb, type(18), note);
        space.addBeginListener(playerCb, type(19), note);
        space.addBeginListener(playerCb, type(20), note);
        // Runs last, with all listeners in place, so the first contacts and one simulated second
        // of settling fall outside the timed loop. Calls heard here still count in heard.
        for (int i = 0; i < kWarmUpSteps; ++i) step();
    }

    void step() {
        for (Body* w : walkers) {
            const PhysicsVec v = w->velocity();
            // Only x is steered. Keeping v.y preserves what gravity and the floor contact have
            // done to the walker.
            w->setVelocity({steer(w->position().x, v.x, kWalkSpeed, 40), v.y});
        }
        for (Body* s : shots) s->setVelocity({steer(s->position().x, s->velocity().x, kShotSpeed, 30), 0});
        space.step(kStep);
    }
};

// --- Bare Chipmunk, the same room ---

struct BareRoom {
    cpSpace* space = cpSpaceNew();
    std::vector<cpBody*> walkers, shots, all;
    std::vector<cpShape*> shapes;

    cpShape* add(cpShape* s, bool sensor, cpBitmask group, cpBitmask mask, double friction) {
        cpShapeSetSensor(s, sensor);
        // Chipmunk lets two shapes meet only if each one's category is in the other's mask. A hit
        // box (2, mask 3) and a sensor (1, all) pass both ways.
        cpShapeSetFilter(s, cpShapeFilterNew(CP_NO_GROUP, group, mask));
        // Chipmunk multiplies the frictions of the two shapes, so a walker's 0 against the floor's
        // 1 gives 0, and walkers slide freely.
        cpShapeSetFriction(s, friction);
        cpShapeSetElasticity(s, 0);
        shapes.push_back(cpSpaceAddShape(space, s));
        return s;
    }

    BareRoom() {
        cpSpaceSetGravity(space, cpv(0, kGravity));
        // The layer's contact tuning, so both variants solve the same contacts.
        cpSpaceSetCollisionSlop(space, kCollisionSlop);
        // Chipmunk's bias is the share of overlap left after one second, while the layer's
        // constant is the share removed per step, hence the power. For instance, removing 0.1 per
        // step at 60 steps a second would leave 0.9^60, about 0.002.
        cpSpaceSetCollisionBias(space, std::pow(1.0 - kOverlapCorrectionPerStep, kStepsPerSecond));
        cpBody* room = cpSpaceAddBody(space, cpBodyNewStatic());
        all.push_back(room);
        for (const Rect& r : roomRectangles()) {
            // Turns centre and size into edges: the first floor tile, centre (10, 410) and size
            // 20, becomes x 0 to 20 and y 400 to 420.
            add(cpBoxShapeNew2(room, cpBBNew(r.x - r.w / 2, r.y - r.h / 2, r.x + r.w / 2, r.y + r.h / 2), 0), false, 2,
                CP_ALL_CATEGORIES, 1);
        }
        for (int i = 0; i < kWalkers; ++i) {
            // An infinite moment of inertia keeps the walker from turning, matching the layer's
            // rotation lock.
            cpBody* w = cpSpaceAddBody(space, cpBodyNew(1, INFINITY));
            cpBodySetPosition(w, cpv(walkerX(i), 390));
            add(cpBoxShapeNew(w, 20, 20, 0), false, 2, 3, 0);
            if (i < kWalkersWithSensor)
                add(cpBoxShapeNew2(w, cpBBNew(-13, -19, 13, 15), 0), true, 1, CP_ALL_CATEGORIES, 1);
            walkers.push_back(w);
            all.push_back(w);
        }
        for (int i = 0; i < kShots; ++i) {
            cpBody* s = cpSpaceAddBody(space, cpBodyNewKinematic());
            cpBodySetPosition(s, cpv(shotX(i), shotY(i)));
            add(cpCircleShapeNew(s, 5, cpvzero), true, 1, CP_ALL_CATEGORIES, 1);
            shots.push_back(s);
            all.push_back(s);
        }
        for (int i = 0; i < kWarmUpSteps; ++i) step();
    }
    ~BareRoom() {
        // Shapes point to their bodies, so they leave first, then the bodies, then the space.
        // Freeing a space does not free what was added to it, so both lists are needed.
        for (cpShape* s : shapes) {
            cpSpaceRemoveShape(space, s);
            cpShapeFree(s);
        }
        for (cpBody* b : all) {
            cpSpaceRemoveBody(space, b);
            cpBodyFree(b);
        }
        cpSpaceFree(space);
    }
    // The room owns raw Chipmunk pointers; a copy would free them a second time.
    BareRoom(const BareRoom&) = delete;
    BareRoom& operator=(const BareRoom&) = delete;

    void step() {
        for (cpBody* w : walkers) {
            const cpVect v = cpBodyGetVelocity(w);
            cpBodySetVelocity(w, cpv(steer(cpBodyGetPosition(w).x, v.x, kWalkSpeed, 40), v.y));
        }
        for (cpBody* s : shots) {
            cpBodySetVelocity(s, cpv(steer(cpBodyGetPosition(s).x, cpBodyGetVelocity(s).x, kShotSpeed, 30), 0));
        }
        cpSpaceStep(space, kStep);
    }
};

void BM_LayerStep(benchmark::State& state) {
    // Building and warming up the room happens before the loop, so the timing covers steps alone.
    LayerRoom room;
    for (auto _ : state) room.step();
    benchmark::DoNotOptimize(room.heard);
    int inRoom = 0;
    for (const Body* w : room.walkers) {
        const PhysicsVec p = w->position();
        // Checks that the simulation held together: a walker resting at y 390 counts, one that
        // sank through the floor to 420 does not. Both variants should report all 40.
        inRoom += p.x > 0 && p.x < kRoomWidth && p.y > 20 && p.y < 400;
    }
    state.counters["heard"] = static_cast<double>(room.heard);
    state.counters["walkersInRoom"] = inRoom;
}

void BM_BareChipmunkStep(benchmark::State& state) {
    BareRoom room;
    for (auto _ : state) room.step();
    int inRoom = 0;
    for (cpBody* w : room.walkers) {
        const cpVect p = cpBodyGetPosition(w);
        inRoom += p.x > 0 && p.x < kRoomWidth && p.y > 20 && p.y < 400;
    }
    state.counters["walkersInRoom"] = inRoom;
}

BENCHMARK(BM_LayerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareChipmunkStep)->Unit(benchmark::kMicrosecond);

} // namespace
