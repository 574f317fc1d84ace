/*
 * Launches a shot along one axis and runs its clip on the game clock from launch to removal.
 */
#include "objects/Fireball.hpp"

#include <cmath>
#include <numbers>

#include "code/Game.hpp"
#include "states/Play.hpp"

namespace skarnel {

Fireball::Fireball(Game& G)
    : EnemyShot(G, BodyType::Kinematic, kRadius, "projectile1", kSpeed),
      mc(G.assets->textures("projectile"), kFps) {
    container.removeChild(image); // the flicker clip stands in for the still picture
    mc.smoothing = false;
    mc.pivotX = std::trunc(mc.width / 2);
    mc.pivotY = std::trunc(mc.height / 2);
    container.addChild(mc);
}

// The clip is a member, so the clock must let go of it before it is destroyed.
Fireball::~Fireball() { game.gameClock.remove(mc); }

void Fireball::add(Play& P, int X, int Y, int ScaleX) {
    if (ScaleX == 0) {
        launch(P, X, Y, {0, speed});
        body.setRotation(-std::numbers::pi / 2);
        container.scaleX = 1;
    } else {
        launch(P, X, Y, {ScaleX * speed, 0});
        // The picture faces left: flying right (1) mirrors it with -1, and the quarter turn above
        // points it down.
        container.scaleX = -ScaleX;
    }
    // A pooled fireball starts its flicker again at frame 0.
    mc.stop();
    mc.setCurrentFrame(0);
    mc.play();
    game.gameClock.add(mc, container.lifetime());
}

void Fireball::remove() {
    game.gameClock.remove(mc);
    EnemyShot::remove();
}

void Fireball::update() {
    if (outOfView()) dead = true;
}

} // namespace skarnel
