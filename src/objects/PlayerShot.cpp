/*
 * Takes one reusable arrow from the bow to its end. While onBow is set the body hangs weightless,
 * and positionTwo and positionThree only turn it; launch converts that rotation into velocity and
 * gives it gravity. From then on update points it along its path until hit stops it or hitEnemy
 * ends it. Ending only sets dead: the body and pictures stay in place until remove is called,
 * which must happen before the next add.
 */
#include "objects/PlayerShot.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "code/Game.hpp"
#include "platform/Tween.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

constexpr double kPi = std::numbers::pi;
/// Aim rotations facing right; facing left mirrors them (pi - angle).
constexpr double kAimRight[] = {-kPi / 14, -5 * kPi / 24, -kPi / 3};
constexpr double kStillVx = 1e-9; ///< units/s: slower than this keeps the last rotation

// Truncates the pivot to whole units. It has to run again after a texture change, because the
// pivot comes from the size of the current picture.
void centre(Image& image) {
    image.readjustSize();
    image.pivotX = std::trunc(image.width / 2);
    image.pivotY = std::trunc(image.height / 2);
}

} // namespace

// Levels outside 1..3 are clamped. Level 1 gives -pi/14 facing right and pi + pi/14 facing left:
// the cosine changes sign and the sine stays negative, so both aim upward.
double PlayerShot::aimRotation(int level, int scaleX) {
    const double right = kAimRight[std::clamp(level, 1, 3) - 1];
    return scaleX == -1 ? kPi - right : right;
}

PlayerShot::PlayerShot(Game& G) : game(G) {
    image.setTexture(game.assets->texture("arrow"));
    image.smoothing = false;
    centre(image);
    bombImage.setTexture(game.assets->texture("arrowBomb"));
    bombImage.smoothing = false;
    centre(bombImage);
    body.addType(game.collisionManager->playerShotCb);
    body.setMass(kMass);
    body.userData().parent = this;
    body.userData().graphic = &container;
    box.setSensor(true);
    box.setFilter({groups::PLAYER, groups::ALL & ~groups::BOSS_SECOND});
    body.attach(box);
}

PlayerShot::~PlayerShot() {
    // The fade tween points at this arrow's image and its callback captures this, so it must not
    // outlive the arrow.
    if (fade_ != 0) game.gameClock.remove(fade_);
}

void PlayerShot::add(Play& P, int X, int Y, int ScaleX, bool BombArrow) {
    play = &P;
    bombArrow = BombArrow;
    burst_ = false;
    if (bombArrow) {
        fireArrow = false;
        container.addChild(bombImage);
    } else {
        fireArrow = game.saveFile->number("shotLevel").value_or(0) == 1;
        image.setTexture(game.assets->texture(fireArrow ? "arrowFire" : "arrow"));
        centre(image);
        container.addChild(image);
    }
    image.alpha = 1;
    image.scaleX = 1;
    bombImage.scaleX = 1;
    body.userData().graphicUpdate = &Play::updateGraphics;
    body.setPosition({static_cast<double>(X), static_cast<double>(Y)});
    body.setRotation(aimRotation(1, ScaleX));
    body.setVelocity({0, 0});
    body.setAngularVelocity(0);
    // Without gravity the arrow does not sink while it waits on the bow; launch sets the flight
    // value.
    body.setGravityMass(0);
    play->space.add(body);
    Play::updateGraphics(body);
    play->playerContainer.addChild(container);
    dead = false;
    onBow = true;
    inGround = false;
    position = 1;
    count = 0;
}

void PlayerShot::positionTwo(int ScaleX) {
    if (!onBow) return;
    position = 2;
    body.setRotation(aimRotation(2, ScaleX));
}

void PlayerShot::positionThree(int ScaleX) {
    if (!onBow) return;
    position = 3;
    body.setRotation(aimRotation(3, ScaleX));
}

void PlayerShot::launch() {
    if (!onBow) return;
    if (dead) {
        // Ended on the bow (an enemy took it): nothing flies, a bomb arrow still counts.
        onBow = false;
        if (bombArrow) countBombArrow();
        return;
    }
    const double rotation = body.rotation() + game.random.uniform(-kScatter, kScatter);
    body.setRotation(rotation);
    body.setVelocity({speed * std::cos(rotation), speed * std::sin(rotation)});
    body.setGravityMass(kFlightGravityMass);
    onBow = false;
    inGround = false;
    // In flight update uses atan, which covers only -pi/2 to pi/2, so a leftward arrow needs its
    // picture mirrored. A velocity of (-400, -100) gives atan(0.25), about 0.245 rad, and scaleX
    // -1 makes the picture point up and left.
    const double mirror = body.velocity().x < 0 ? -1 : 1;
    image.scaleX = mirror;
    bombImage.scaleX = mirror;
    if (bombArrow) countBombArrow();
}

void PlayerShot::countBombArrow() {
    SaveStore& save = *game.saveFile;
    const int stock = static_cast<int>(save.number("bombArrows").value_or(0)) - 1;
    save.setNumber("bombArrows", stock);
    save.flush();
    if (stock == 0 && play) play->bombArrowImage.setTexture(game.assets->texture("virtualButtonBombRed"));
}

void PlayerShot::burst() {
    // A bomb arrow bursts once, however many carriers it meets in one step.
    if (burst_) return;
    burst_ = true;
    const PhysicsVec at = body.position();
    game.levelManager->spawnPlayerBombShot(static_cast<int>(at.x), static_cast<int>(at.y));
}

void PlayerShot::hit() {
    // An arrow still on the bow cannot stick; hitEnemy has no such guard, which is how launch can
    // meet a dead arrow.
    if (onBow) return;
    if (bombArrow && burst_) return;
    play->projectileContainer.addChild(container);
    inGround = true;
    body.setVelocity({0, 0});
    body.setGravityMass(0);
    count = 0;
    if (bombArrow) {
        burst();
        dead = true;
    }
}

void PlayerShot::hitEnemy() {
    dead = true;
    if (bombArrow) burst();
}

void PlayerShot::update() {
    if (inGround) {
        ++count;
        // Equality starts the fade once, since count goes on rising while the tween runs.
        if (count == kStuckFrames) {
            Tween tween(&image, container.lifetime(), kFadeSeconds, easing::linear);
            tween.animate(&image.alpha, 0.0).onComplete([this] {
                // Clearing the id keeps remove from cancelling a tween that has already finished.
                fade_ = 0;
                dead = true;
            });
            fade_ = game.gameClock.add(std::move(tween));
        }
    } else if (!onBow) {
        const PhysicsVec v = body.velocity();
        if (std::abs(v.x) > kStillVx) body.setRotation(std::atan(v.y / v.x));
    }
    const double x = body.position().x;
    // The view's left edge in world units is the negated world offset: with world.x at -300 and a
    // width of 400, the arrow lives between 300 and 700. Height is not tested.
    const double left = -play->world.x;
    if (x > left + game.deviceWidth || x < left) dead = true;
}

void PlayerShot::remove() {
    image.removeFromParent();
    bombImage.removeFromParent();
    // A fade left running would go on lowering the alpha of an arrow that has been placed again.
    if (fade_ != 0) {
        game.gameClock.remove(fade_);
        fade_ = 0;
    }
    if (Space* space = body.space()) space->remove(body);
    container.removeFromParent();
}

} // namespace skarnel
