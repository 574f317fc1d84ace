#pragma once
// A debug view of the physics world: outlines of every body's shapes, drawn over a frame
// so that misplaced collision rectangles show in headless screenshots.
#include "platform/physics/PhysicsTypes.hpp"

struct SDL_Renderer;

namespace skarnel {

class Space;

/// Outline colours of the debug view (8-bit RGBA).
struct DebugDrawColour {
    unsigned char r, g, b, a;
};
inline constexpr DebugDrawColour kDebugStaticColour{160, 160, 160, 255};
inline constexpr DebugDrawColour kDebugDynamicColour{60, 220, 90, 255};
inline constexpr DebugDrawColour kDebugKinematicColour{80, 150, 255, 255};
inline constexpr DebugDrawColour kDebugSensorColour{255, 220, 40, 255};

/// Draws the outline of every shape attached to a body of the space onto `renderer` (not
/// owned), the world point p landing on the render target at p − camera. Solid shapes take
/// their body's colour by type, sensors the sensor colour; a circle shows its rotation with
/// a radius line and every non-static body its origin with a small cross. The renderer's
/// draw colour is restored afterwards.
void drawPhysicsDebug(const Space& space, SDL_Renderer* renderer, PhysicsVec camera);

} // namespace skarnel
