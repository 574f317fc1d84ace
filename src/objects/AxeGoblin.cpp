/*
 * Runs the walk and throw cycle on one frame counter, and leaves the pictures to the hooks of the
 * derived kinds.
 */
#include "objects/AxeGoblin.hpp"

#include "code/Game.hpp"

namespace skarnel {

AxeGoblin::AxeGoblin(Game& G, std::string_view typeName, int life) : Enemy(G, 16, 32) {
    type = typeName;
    maxLife = life;
    attackRate = kThrowRate;
}

void AxeGoblin::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    hideAll();
    // A random start between -1 and 178 keeps goblins that spawn together from throwing in step.
    count = static_cast<int>(random01() * kThrowRate - 1);
    startClip(walkClip());
}

void AxeGoblin::remove() {
    hideAll();
    leaveRoom();
}

void AxeGoblin::update() {
    if (!walkerHurt()) {
        if (attacking)
            attackTiming();
        else
            walkStep();
    }
    // The wait advances only while walking freely. From 0, the count passes 180 on the 181st such
    // frame.
    if (!attacking && hitDirection_ == 0) {
        ++count;
        if (count > attackRate) {
            count = 0;
            attacking = true;
            takeStance();
        }
    }
}

void AxeGoblin::attack() {
    game.playSound("axeThrow");
    const PhysicsVec p = body.position();
    const double x = walkLeft ? p.x + kAxeBehind : p.x - kAxeBehind;
    game.levelManager->spawnAxe(static_cast<int>(x), static_cast<int>(p.y - kAxeAbove),
                                static_cast<int>(container.scaleX));
}

void AxeGoblin::resume() {
    attacking = false;
    hide(attackImage.get());
    hide(armorAttackImage.get());
    startClip(walkClip());
}

void AxeGoblin::takeHit(double X, bool Bomb) {
    // The base takes the life first, because hurtPicture() chooses by what is left.
    Enemy::takeHit(X, Bomb);
    hideAll();
    show(hurtPicture());
}

} // namespace skarnel
