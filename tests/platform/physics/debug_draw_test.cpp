/*
 * Renders a small physics world into memory and checks single pixels, which covers the outline
 * colours, the empty interiors and the camera shift. Each test places shapes at whole-pixel edges,
 * calls draw with a camera position and then reads the surface through at.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/physics/DebugDraw.hpp"
#include "platform/physics/PhysicsTestWorld.hpp"

namespace skarnel {
namespace {

using test::PhysicsTestWorld;

// Draws the world onto a 64 × 32 software surface and reads pixels back.
struct DebugCanvas : ::testing::Test {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    PhysicsTestWorld world{{0, 0}};

    ~DebugCanvas() override {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void draw(PhysicsVec camera) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        drawPhysicsDebug(world.space, renderer, camera);
        // Presenting flushes the queued drawing into the surface; pixels read before it could be
        // stale.
        SDL_RenderPresent(renderer);
    }
    DebugDrawColour at(int x, int y) const {
        // The pitch is in bytes, so the row is found through a byte pointer before it is read as
        // 32-bit pixels.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
        DebugDrawColour c{};
        SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    static bool same(DebugDrawColour a, DebugDrawColour b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }
};

TEST_F(DebugCanvas, OutlinesShapesInTheirColoursShiftedByTheCamera) {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Body& wall = world.body(BodyType::Static, {20, 16});
    world.box(wall, 10, 12); // x 15..25, y 10..22
    Body& door = world.body(BodyType::Kinematic, {50, 16});
    world.box(door, 6, 20, {}, true); // x 47..53, y 6..26

    draw({0, 0});
    EXPECT_TRUE(same(at(15, 16), kDebugStaticColour)) << "the wall's left edge";
    EXPECT_TRUE(same(at(20, 16), DebugDrawColour{0, 0, 0, 255})) << "outlines only";
    EXPECT_TRUE(same(at(47, 12), kDebugSensorColour)) << "the door sensor's left edge";

    draw({5, 0});
    // The camera position is subtracted: the wall's left edge moves from 15 to 15 - 5 = 10, and x
    // = 15 is now inside the outline.
    EXPECT_TRUE(same(at(10, 16), kDebugStaticColour)) << "the camera moved the picture left";
    EXPECT_FALSE(same(at(15, 16), kDebugStaticColour));
}

} // namespace
} // namespace skarnel
