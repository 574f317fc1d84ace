// The fire arrow's flames as a player sees them: drawn behind the arrowhead while it flies,
// gone once it sticks, and never on a plain arrow, even one the pool hands out again after
// it was a fire arrow. Pictures go to the build folder (screens/fire_arrow_*.png).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlayTestGame.hpp"
#include "objects/Player.hpp"
#include "objects/PlayerShot.hpp"
#include "platform/InputEvents.hpp"
#include "platform/Renderer.hpp"

namespace skarnel {
namespace {

using namespace testing;
using Pixel = SoftwareCanvas::Pixel;

constexpr int kWallColumn = 18; // the wall's tiles: x 360 to 380

/// A room with a floor and a wall 130 units right of the archer's spot.
std::string wallRoom() {
    std::string rows = floorRows(24);
    for (int r = 1; r < 14; ++r)
        rows += blockRow(0, r) + blockRow(kWallColumn, r);
    return levels(1, room(0, 24, 14, 1, rows));
}

struct FireArrowRig {
    PlayTestGame g{wallRoom()};
    std::unique_ptr<Renderer> renderer;
    bool ready = false;

    FireArrowRig() {
        ready = g.enter(0, 230, -38);
        if (!ready) return;
        renderer = std::make_unique<Renderer>(g.canvas.renderer());
        g.t.ticks(60); // the archer lands
    }
    ~FireArrowRig() { renderer.reset(); }

    /// The shoot key held for `frames`: the draw starts on the press, the aim rises every
    /// 20 frames and the arrow leaves on the release. Returns the arrow of that draw.
    PlayerShot* shoot(int frames = 1) {
        g.t.input.pressKey(KEY_Z);
        g.t.tick();
        PlayerShot* arrow = g.lm().player->arrow;
        g.t.ticks(frames - 1);
        g.t.input.releaseKey(KEY_Z);
        g.t.tick();
        return arrow;
    }

    /// The canvas after a render, as pixels.
    std::vector<Pixel> frame() {
        renderer->render(g.t.stage);
        std::vector<Pixel> out;
        out.reserve(static_cast<std::size_t>(g.canvas.width() * g.canvas.height()));
        for (int y = 0; y < g.canvas.height(); ++y) {
            for (int x = 0; x < g.canvas.width(); ++x)
                out.push_back(g.canvas.pixel(x, y));
        }
        return out;
    }

    /// The canvas positions whose colour `node` changes in this frame.
    std::vector<Point> pixelsOf(DisplayObject& node) {
        const std::vector<Pixel> with = frame();
        node.visible = false;
        const std::vector<Pixel> without = frame();
        node.visible = true;
        std::vector<Point> changed;
        const auto w = static_cast<std::size_t>(g.canvas.width());
        for (std::size_t i = 0; i < with.size(); ++i) {
            if (with[i] != without[i])
                changed.push_back({static_cast<double>(i % w), static_cast<double>(i / w)});
        }
        return changed;
    }

    /// The arrow's head in canvas pixels.
    Point head(const PlayerShot& arrow) {
        const double half = arrow.image.width / 2 * arrow.image.scaleX;
        const Point p = arrow.container.localToGlobal({half, 0});
        return p;
    }

    /// Saves a 4x close-up of the canvas around `centre` for a human look.
    void saveCloseUp(const std::string& name, Point centre) {
        renderer->render(g.t.stage);
        g.canvas.flush();
        constexpr int kW = 120, kH = 68, kZoom = 4;
        SDL_Rect from{static_cast<int>(centre.x) - kW / 2, static_cast<int>(centre.y) - kH / 2, kW,
                      kH};
        SDL_Surface* out =
            SDL_CreateRGBSurfaceWithFormat(0, kW * kZoom, kH * kZoom, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(out, nullptr);
        SDL_SetSurfaceBlendMode(g.canvas.surface(), SDL_BLENDMODE_NONE);
        SDL_Rect to{0, 0, kW * kZoom, kH * kZoom};
        SDL_BlitScaled(g.canvas.surface(), &from, out, &to);
        const std::filesystem::path dir = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
        std::filesystem::create_directories(dir);
        EXPECT_EQ(IMG_SavePNG(out, (dir / name).string().c_str()), 0) << name;
        SDL_FreeSurface(out);
        EXPECT_TRUE(g.canvas.savePng((dir / ("full_" + name)).string()));
    }
};

TEST(FireArrow, FlamesTrailBehindTheFlyingArrowAndGoOutWhenItSticks) {
    FireArrowRig r;
    ASSERT_TRUE(r.ready);
    r.g.game().saveFile->setShotLevel(1);
    PlayerShot* arrow = r.shoot(25); // aimed up, so that it sticks in the wall above the HUD
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->fireArrow);
    EXPECT_EQ(arrow->position, 2);
    EXPECT_EQ(arrow->image.texture(), r.g.game().assets->texture("arrowFire"));
    r.g.t.ticks(6); // 6 frames of flight: some 40 units from the bow, well short of the wall
    ASSERT_FALSE(arrow->onBow);
    ASSERT_FALSE(arrow->inGround);
    ASSERT_GT(arrow->body.velocity().x, 0);

    EXPECT_EQ(arrow->fireParticle.parent(), &arrow->container);
    EXPECT_GT(arrow->fireParticle.numParticles(), 0);
    EXPECT_LT(arrow->fireParticle.gravityX(), 0) << "the flames drift back along a rightward arrow";
    const std::vector<Point> flames = r.pixelsOf(arrow->fireParticle);
    ASSERT_GE(flames.size(), 4u) << "the flames show";
    const Point head = r.head(*arrow);
    double sumX = 0;
    for (const Point& p : flames) {
        sumX += p.x;
        EXPECT_LT(std::abs(p.x - head.x), 16) << "the flames stay at the arrowhead";
        EXPECT_LT(std::abs(p.y - head.y), 12);
    }
    EXPECT_LT(sumX / static_cast<double>(flames.size()), head.x + 1)
        << "most of the fire lies behind the tip";
    r.saveCloseUp("fire_arrow_flying.png", head);

    for (int i = 0; i < 40 && !arrow->inGround; ++i)
        r.g.t.tick();
    ASSERT_TRUE(arrow->inGround);
    EXPECT_EQ(arrow->fireParticle.numParticles(), 0);
    EXPECT_FALSE(arrow->fireParticle.emitting());
    r.g.t.ticks(10);
    EXPECT_TRUE(r.pixelsOf(arrow->fireParticle).empty()) << "a stuck arrow does not burn";
    r.saveCloseUp("fire_arrow_stuck.png", r.head(*arrow));
}

TEST(FireArrow, APlainArrowFromThePoolShowsNoFlames) {
    FireArrowRig r;
    ASSERT_TRUE(r.ready);
    r.g.game().saveFile->setShotLevel(1);
    PlayerShot* fire = r.shoot();
    ASSERT_NE(fire, nullptr);
    r.g.t.ticks(4);
    ASSERT_GT(fire->fireParticle.numParticles(), 0);
    // Ended in flight (as in an enemy): returned to the pool with its flames still burning.
    fire->hitEnemy();
    r.g.t.tick();
    ASSERT_TRUE(r.g.lm().playerShotArray.empty());
    EXPECT_EQ(fire->fireParticle.parent(), nullptr);
    EXPECT_FALSE(r.g.game().gameClock.contains(fire->fireParticle));

    r.g.game().saveFile->setShotLevel(0);
    r.g.t.ticks(30);
    PlayerShot* plain = r.shoot();
    ASSERT_EQ(plain, fire) << "the pool hands the same arrow out again";
    EXPECT_FALSE(plain->fireArrow);
    EXPECT_EQ(plain->image.texture(), r.g.game().assets->texture("arrow"));
    r.g.t.ticks(6);
    ASSERT_FALSE(plain->inGround);
    EXPECT_EQ(plain->fireParticle.parent(), nullptr);
    EXPECT_EQ(plain->fireParticle.numParticles(), 0);
    // The arrow draws nothing beyond its own picture.
    const Rect picture = plain->image.boundsIn(nullptr);
    const std::vector<Point> drawn = r.pixelsOf(plain->container);
    EXPECT_FALSE(drawn.empty());
    for (const Point& p : drawn) {
        EXPECT_TRUE(p.x >= picture.x - 1 && p.x <= picture.right() && p.y >= picture.y - 1 &&
                    p.y <= picture.bottom())
            << "a pixel at (" << p.x << ", " << p.y << ") outside the arrow";
    }
    r.saveCloseUp("plain_arrow_flying.png", r.head(*plain));
}

} // namespace
} // namespace skarnel
