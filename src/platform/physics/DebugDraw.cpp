/*
 * Draws the layer's view of the world rather than the engine's: it walks the bodies of the space
 * and their shape lists, picks a colour for each shape and turns body coordinates into render
 * target coordinates. Boxes and circles both become closed line strips through the same point
 * conversion, so rotation and camera are applied in one place. The physics state is only read.
 */
#include "platform/physics/DebugDraw.hpp"

#include <SDL.h>

#include <array>
#include <cmath>
#include <numbers>

#include "platform/physics/Space.hpp"

namespace skarnel {
namespace {

constexpr int kCircleSegments = 24;   // straight segments of a circle's outline
constexpr float kOriginCrossHalf = 2; // units, half the size of a body's origin cross

DebugDrawColour colourOf(const Body& body, const Shape& shape) {
    // Tested before the body type, so a sensor on a static body still shows in the sensor colour.
    if (shape.sensor()) return kDebugSensorColour;
    switch (body.type()) {
    case BodyType::Dynamic:
        return kDebugDynamicColour;
    case BodyType::Kinematic:
        return kDebugKinematicColour;
    case BodyType::Static:
        return kDebugStaticColour;
    }
    return kDebugStaticColour;
}

// A point in body coordinates, on the render target.
SDL_FPoint toTarget(const Body& body, PhysicsVec local, PhysicsVec camera) {
    // Rotate, then move to the body, then subtract the camera. With y pointing down, a quarter
    // turn takes local (1, 0) to (0, 1), which is below the origin and so clockwise on screen.
    const double c = std::cos(body.rotation());
    const double s = std::sin(body.rotation());
    const PhysicsVec p = body.position();
    return {static_cast<float>(p.x + c * local.x - s * local.y - camera.x),
            static_cast<float>(p.y + s * local.x + c * local.y - camera.y)};
}

void drawShape(SDL_Renderer* renderer, const Body& body, const Shape& shape, PhysicsVec camera) {
    const PhysicsVec o = shape.offset();
    if (shape.kind() == Shape::Kind::Box) {
        const double hw = shape.width() / 2;
        const double hh = shape.height() / 2;
        // The first corner is repeated as the fifth point because the line strip does not close
        // itself.
        const std::array<SDL_FPoint, 5> corners{toTarget(body, {o.x - hw, o.y - hh}, camera),
                                                toTarget(body, {o.x + hw, o.y - hh}, camera),
                                                toTarget(body, {o.x + hw, o.y + hh}, camera),
                                                toTarget(body, {o.x - hw, o.y + hh}, camera),
                                                toTarget(body, {o.x - hw, o.y - hh}, camera)};
        SDL_RenderDrawLinesF(renderer, corners.data(), static_cast<int>(corners.size()));
        return;
    }
    // One point more than the segments: 24 steps of 15 degrees, with the last point landing back
    // on the first.
    std::array<SDL_FPoint, kCircleSegments + 1> rim{};
    for (int i = 0; i <= kCircleSegments; ++i) {
        const double a = 2 * std::numbers::pi * i / kCircleSegments;
        rim[i] = toTarget(
            body, {o.x + shape.radius() * std::cos(a), o.y + shape.radius() * std::sin(a)}, camera);
    }
    SDL_RenderDrawLinesF(renderer, rim.data(), static_cast<int>(rim.size()));
    const SDL_FPoint centre = toTarget(body, o, camera);
    // The first rim point is at local angle 0, so this line turns with the body.
    SDL_RenderDrawLineF(renderer, centre.x, centre.y, rim[0].x, rim[0].y);
}

} // namespace

void drawPhysicsDebug(const Space& space, SDL_Renderer* renderer, PhysicsVec camera) {
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    for (const Body* body : space.bodies()) {
        for (const Shape* shape : body->shapes()) {
            const DebugDrawColour colour = colourOf(*body, *shape);
            SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
            drawShape(renderer, *body, *shape, camera);
        }
        if (body->type() == BodyType::Static) continue;
        // An empty local vector gives the body's origin, which can lie away from its shapes when
        // they have offsets. The cross itself stays upright whatever the rotation.
        const SDL_FPoint p = toTarget(*body, {}, camera);
        SDL_RenderDrawLineF(renderer, p.x - kOriginCrossHalf, p.y, p.x + kOriginCrossHalf, p.y);
        SDL_RenderDrawLineF(renderer, p.x, p.y - kOriginCrossHalf, p.x, p.y + kOriginCrossHalf);
    }
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

} // namespace skarnel
