#pragma once
// A small physics world for the layer's tests: a space with the game's gravity and the
// bodies and shapes built for one test.
#include <memory>
#include <ostream>
#include <vector>

#include "platform/physics/Space.hpp"

namespace skarnel {
// Lets GoogleTest print vectors in failure messages.
inline void PrintTo(const PhysicsVec& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
} // namespace skarnel

namespace skarnel::test {

inline constexpr double kStep = 1.0 / 60.0;       // seconds, the game's physics step
inline constexpr PhysicsVec kGameGravity{0, 500}; // units per second², y down

struct PhysicsTestWorld {
    explicit PhysicsTestWorld(PhysicsVec gravity = kGameGravity) : space(gravity) {}

    Space space;
    // Declared after the space, so bodies and shapes go first and leave the space as they go.
    std::vector<std::unique_ptr<Shape>> shapes;
    std::vector<std::unique_ptr<Body>> bodies;

    Body& body(BodyType type, PhysicsVec position, bool addToSpace = true) {
        bodies.push_back(std::make_unique<Body>(type));
        Body& b = *bodies.back();
        b.setPosition(position);
        if (addToSpace) space.add(b);
        return b;
    }
    Shape& box(Body& onto, double w, double h, PhysicsVec offset = {}, bool sensor = false) {
        shapes.push_back(std::make_unique<Shape>(Shape::Box{w, h, offset}));
        Shape& s = *shapes.back();
        s.setSensor(sensor);
        onto.attach(s);
        return s;
    }
    Shape& circle(Body& onto, double r, PhysicsVec offset = {}, bool sensor = false) {
        shapes.push_back(std::make_unique<Shape>(Shape::Circle{r, offset}));
        Shape& s = *shapes.back();
        s.setSensor(sensor);
        onto.attach(s);
        return s;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            space.step(kStep);
    }
};

} // namespace skarnel::test
