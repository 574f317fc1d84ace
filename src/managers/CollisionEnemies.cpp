// CollisionManager: the handlers through which the physics step reaches the enemies and the
// enemy shots. A wall turn counts once per enemy and other body in a step.
#include <cmath>

#include "code/Game.hpp"
#include "managers/CollisionManager.hpp"
#include "objects/Enemy.hpp"
#include "objects/EnemyShot.hpp"
#include "objects/Player.hpp"
#include "objects/PlayerBombShot.hpp"
#include "objects/PlayerShot.hpp"
#include "objects/ThreadSpider.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

Enemy* enemyOf(const Shape* shape) {
    const Body* body = shape ? shape->body() : nullptr;
    return body ? body->userData().parentAs<Enemy>() : nullptr;
}

bool horizontal(const PhysicsVec& normal) { return std::abs(normal.x) == 1.0; }

} // namespace

void CollisionManager::addEnemyPreListeners(Space& space) {
    // Two enemies touching. A hidden one lets the other through; head-on both turn, one
    // behind the other the rear one turns.
    space.addPreCollisionListener(enemyShapeCb, enemyShapeCb, [this](const Contact& c) {
        Enemy* e1 = enemyOf(c.shapeA);
        Enemy* e2 = enemyOf(c.shapeB);
        if (e1 == nullptr || e2 == nullptr) return PreAnswer::Accept;
        if (!e1->canHit || !e2->canHit) return PreAnswer::Ignore;
        if (horizontal(c.normal)) {
            const auto turn = [this](Enemy* e, const Body* other) {
                if (firstWallTurn(e, other)) e->hitWall();
            };
            const double x1 = e1->body.position().x;
            const double x2 = e2->body.position().x;
            if (e1->walkLeft != e2->walkLeft) {
                turn(e1, c.bodyB);
                turn(e2, c.bodyA);
            } else if (e1->walkLeft) {
                if (x1 > x2)
                    turn(e1, c.bodyB);
                else
                    turn(e2, c.bodyA);
            } else {
                if (x1 <= x2)
                    turn(e1, c.bodyB);
                else
                    turn(e2, c.bodyA);
            }
        }
        return PreAnswer::Accept;
    });
    // An enemy touching a world solid turns at a side contact (the flying imps at any).
    space.addPreCollisionListener(
        enemyShapeCb, ListenerSide::anyBodyExcept({&playerBodyCb, &enemyCb}),
        [this](const Contact& c) {
            Enemy* e = enemyOf(c.shapeA);
            if (e == nullptr) return PreAnswer::Accept;
            const bool flyer = e->type == "imp" || e->type == "yellowImp";
            if ((flyer || horizontal(c.normal)) && firstWallTurn(e, c.bodyB)) e->hitWall();
            return PreAnswer::Accept;
        });
    // A dropping thread spider resting on anything below it (the normal from it points
    // straight down) has landed and climbs back.
    space.addPreCollisionListener(spiderCb, ListenerSide::anyBody(), [](const Contact& c) {
        if (c.normal.y == 1.0) {
            if (auto* spider = c.bodyA->userData().parentAs<ThreadSpider>()) spider->goUp();
        }
        return PreAnswer::Accept;
    });
}

void CollisionManager::addEnemyHitListeners(Space& space) {
    // A flying arrow hurts an enemy that can be hit, and ends.
    space.addBeginListener(enemyShapeCb, playerShotCb, [this](const Contact& c) {
        Enemy* e = enemyOf(c.shapeA);
        auto* shot = c.bodyB->userData().parentAs<PlayerShot>();
        if (e == nullptr || shot == nullptr || shot->inGround || !e->canHit) return;
        const Player* player = game.levelManager->player.get();
        e->hit(player ? player->body.position().x : c.bodyB->position().x);
        shot->hitEnemy();
    });
    // A bomb blast hurts every enemy it touches.
    space.addBeginListener(enemyShapeCb, playerBombShotCb, [](const Contact& c) {
        if (Enemy* e = enemyOf(c.shapeA)) e->hit(c.bodyB->position().x, true);
    });
    // An enemy block or a door turns an enemy.
    space.addBeginListener(enemyShapeCb, ListenerSide(enemyBlockCb) | ListenerSide(doorCb),
                           [this](const Contact& c) {
                               Enemy* e = enemyOf(c.shapeA);
                               if (e != nullptr && firstWallTurn(e, c.bodyB)) e->hitWall();
                           });
}

void CollisionManager::addBulletFloorListener(Space& space) {
    // An enemy shot ends on a solid tile.
    space.addBeginListener(bulletCb, floorCb, [](const Contact& c) {
        if (auto* shot = c.bodyA->userData().parentAs<EnemyShot>()) shot->dead = true;
    });
}

void CollisionManager::addPlayerEnemyListener(Space& space) {
    // Touching an enemy hurts the player, pushed away from it; an enemy that walked
    // toward him turns away.
    space.addBeginListener(playerCb, enemyShapeCb, [this](const Contact& c) {
        Enemy* e = enemyOf(c.shapeB);
        auto* player = c.bodyA->userData().parentAs<Player>();
        if (e == nullptr || player == nullptr) return;
        const bool enemyRight = e->body.position().x > player->body.position().x;
        player->hit(enemyRight ? -1 : 1);
        if (e->walkLeft == enemyRight && firstWallTurn(e, c.bodyA)) e->hitWall();
    });
}

void CollisionManager::addPlayerBulletListener(Space& space) {
    // An enemy shot costs the player a heart, pushing him the way it flew, and ends.
    space.addBeginListener(playerCb, bulletCb, [](const Contact& c) {
        auto* player = c.bodyA->userData().parentAs<Player>();
        auto* shot = c.bodyB->userData().parentAs<EnemyShot>();
        if (player == nullptr || shot == nullptr) return;
        player->hit(shot->body.velocity().x < -kVelocityTolerance ? -1 : 1);
        shot->dead = true;
    });
}

} // namespace skarnel
