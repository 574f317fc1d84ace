/*
 * Takes the live enemy shots out of the game as plain values and moves each on tick by tick, apart
 * from the physics space, to tell whether it meets the archer's box.
 */
#include "Shots.hpp"

#include <algorithm>
#include <cmath>

#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "objects/AngledShot.hpp"
#include "objects/Axe.hpp"
#include "objects/Enemies.hpp"
#include "objects/Fireball.hpp"
#include "objects/PlantShot.hpp"
#include "objects/SwordShot.hpp"
#include "states/Play.hpp"

namespace skarnel::playthrough {

bool Flying::stepHits(double ax, double ay) {
    // Speed changes before position, so the first step already includes a tick of fall.
    vy += g;
    x += vx;
    y += vy;
    // (cx, cy) is the point of the box nearest the shot; with r = 4 it hits when closer than 6
    // units.
    const double cx = std::clamp(x, ax - 13, ax + 13);
    const double cy = std::clamp(y, ay - 15, ay + 19);
    return std::hypot(x - cx, y - cy) < r + 2;
}

std::vector<Flying> shotsInFlight(Game& game) {
    LevelManager& lm = *game.levelManager;
    std::vector<Flying> shots;
    const double g = lm.play->space.gravity().y / 3600.0; // units per tick per tick
    auto add = [&](auto& list) {
        for (auto* s : list) {
            if (s == nullptr || s->dead) continue;
            const PhysicsVec q = s->body.position(), v = s->body.velocity();
            // Bodies of other types get a fall of 0 and so fly straight on.
            const bool falls = s->body.type() == BodyType::Dynamic;
            shots.push_back({q.x, q.y, v.x / 60, v.y / 60, s->circle.radius(),
                             falls ? g * s->body.gravityScale() : 0.0});
        }
    };
    add(lm.axeArray);
    add(lm.plantShotArray);
    add(lm.fireballArray);
    add(lm.swordShotArray);
    add(lm.dragonShotArray);
    add(lm.podShotArray);
    add(lm.greenShotArray);
    return shots;
}

} // namespace skarnel::playthrough
