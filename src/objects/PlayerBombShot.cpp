/*
 * Keeps a blast in the physics space for a fixed number of updates: add places it and restarts the
 * count, update marks it dead, and only remove takes the body out.
 */
#include "objects/PlayerBombShot.hpp"

#include "code/Game.hpp"
#include "states/Play.hpp"

namespace skarnel {

PlayerBombShot::PlayerBombShot(Game& G) : game(G) {
    body.addType(game.collisionManager->playerBombShotCb);
    body.userData().parent = this;
    body.userData().graphic = &container;
    circle.setSensor(true);
    body.attach(circle);
}

void PlayerBombShot::add(Play& P, int X, int Y) {
    play = &P;
    body.setPosition({static_cast<double>(X), static_cast<double>(Y)});
    body.setVelocity({0, 0});
    play->space.add(body);
    dead = false;
    count = 0;
    game.particleManager->spawnBombParticle(X, Y);
}

void PlayerBombShot::update() {
    ++count;
    // With kLastFrame at 10, the eleventh update after add sets dead.
    if (count > kLastFrame) dead = true;
}

void PlayerBombShot::remove() {
    if (Space* space = body.space()) space->remove(body);
}

} // namespace skarnel
