/*
 * Drives a boss by a state machine: update counts frames in the current state, moves the body by
 * setting its position and asks changeState for the next state. The usual round is a stand at
 * home, then either a charge to the left or a raised tail with shots, and a walk back home.
 * changeState zeroes the shared count and swaps the pictures, so state_ should not be set without
 * it. takeHit cuts in from outside and can lead to DEATH, where update fades the picture out and
 * then sets dead.
 */
#include "objects/Scorpion.hpp"

#include <cmath>
#include <numbers>

#include "code/Game.hpp"
#include "objects/Player.hpp"

namespace skarnel {

namespace {
constexpr double kPictureRight = 40; ///< units the pictures sit right of the centre
constexpr double kPictureUp = 20;    ///< units above it
constexpr double kDeathRight = 36;
constexpr double kDeathUp = 13;
constexpr int kBurstLeft = 24; ///< units left of the centre of a hit's burst
constexpr int kBurstUp = 3;

// The pivot is the picture's centre shifted against the wanted offset. A picture 100 wide with
// right at 40 gets pivotX 50 - 40 = 10, which puts its centre 40 units right of the container's
// origin. For up the sign is turned, as y grows downward.
template <class Picture> void placePicture(Picture& p, double right, double up) {
    p.scaleX = 1;
    p.pivotX = std::trunc(p.width / 2) - right;
    p.pivotY = std::trunc(p.height / 2) + up;
}
} // namespace

Scorpion::Scorpion(Game& G) : Enemy(G, 64, 24) {
    type = "scorpion";
    maxLife = 15;
    body.setGravityMass(0);
    // The hit box joins the body in add; the spare sensor stays on it for good.
    body.detach(box);
    box.setMaterial(Material{});
    body.attach(deathShape);
    deathShape.setMaterial(Material::frictionless());
    standImage = makeImage("scorpionWalk4", 0);
    attackImage = makeImage("scorpionAttackUp16", 0);
    deathImage = makeImage("scorpionDeath", 0);
    walkMc = makeClip("scorpionWalk", 6, 0);
    tailUp = makeClip("scorpionAttackUp", 15, 0);
    tailDown = makeClip("scorpionAttackDown", 12, 0);
    runMc = makeClip("scorpionCharge", 12, 0);
    for (Image* p : {standImage.get(), attackImage.get()})
        placePicture(*p, kPictureRight, kPictureUp);
    for (FrameAnimation* c : {walkMc.get(), tailUp.get(), tailDown.get(), runMc.get()})
        placePicture(*c, kPictureRight, kPictureUp);
    placePicture(*deathImage, kDeathRight, kDeathUp);
}

Scorpion::~Scorpion() {
    // These clips are destroyed with this object, so the clock must let go of them first.
    for (FrameAnimation* clip : {tailUp.get(), tailDown.get(), runMc.get()})
        game.gameClock.remove(*clip);
}

DisplayObject* Scorpion::pictureFor(int State) const {
    if (FrameAnimation* clip = clipFor(State)) return clip;
    switch (State) {
    case STAND:
        return standImage.get();
    case TRACKING_ATTACK:
    case SPREAD_ATTACK:
        return attackImage.get();
    case DEATH:
        return deathImage.get();
    default:
        return nullptr;
    }
}

FrameAnimation* Scorpion::clipFor(int State) const {
    switch (State) {
    case WALK:
        return walkMc.get();
    case CHARGE:
        return runMc.get();
    case TAIL_UP:
        return tailUp.get();
    case TAIL_DOWN:
        return tailDown.get();
    default:
        return nullptr;
    }
}

void Scorpion::takeAllOff() {
    for (int s : {STAND, WALK, CHARGE, TAIL_UP, TAIL_DOWN, TRACKING_ATTACK, DEATH})
        takeOff(pictureFor(s), clipFor(s));
}

void Scorpion::changeState(int State) {
    // Finds the old picture through state_, so this must run before state_ is overwritten below.
    takeOff(pictureFor(state_), clipFor(state_));
    count = 0;
    putOn(pictureFor(State), clipFor(State));
    if (State == DEATH) body.detach(box);
    state_ = State;
}

void Scorpion::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y + 1);
    body.attach(box);
    container.alpha = 1;
    startX = X;
    walkLeft = true;
    takeAllOff();
    changeState(STAND);
}

void Scorpion::remove() {
    takeAllOff();
    body.detach(box);
    leaveRoom();
}

void Scorpion::takeHit(double, bool Bomb) {
    const int shotLevel = game.saveFile->shotLevel();
    // An arrow takes shotLevel + 1: the 15 life last 15 arrows at level 0 and 8 at level 1.
    life_ -= Bomb ? kBombDamage : shotLevel + 1;
    const int x = static_cast<int>(body.position().x);
    const int y = static_cast<int>(body.position().y);
    if (life_ > 0) {
        game.playSound("enemyHit");
        game.particleManager->spawnGoblinParticle(x - kBurstLeft, y - kBurstUp, 1);
        return;
    }
    game.playSound("enemyDie");
    changeState(DEATH);
    // Recorded at the moment of defeat, not after the fade, so leaving during the fade does not
    // lose it.
    game.saveFile->setBossBeaten(kBoss);
    game.saveFile->flush();
    dropHeart(x, y, 1);
    dropHeart(x, y, -1);
}

void Scorpion::hitWall() {
    if (state_ == CHARGE) changeState(WALK);
}

bool Scorpion::arrowDrawn() const {
    const Player* player = game.levelManager->player.get();
    return player && player->arrow != nullptr;
}

double Scorpion::playerDistance() const {
    const Player* player = game.levelManager->player.get();
    // With no player, infinity makes the distance tests in update fail.
    return player ? std::abs(body.position().x - player->body.position().x) : INFINITY;
}

void Scorpion::chargeOrTail() { changeState(random01() < 0.5 ? CHARGE : TAIL_UP); }

void Scorpion::trackingShot() {
    const PhysicsVec p = body.position();
    const Player* player = game.levelManager->player.get();
    const double fromX = p.x - kTailX;
    const double fromY = p.y - kTailY;
    const PhysicsVec target = player ? player->body.position() : PhysicsVec{fromX - 1, fromY};
    // atan2 gives the direction from the target to the tail, and taking pi off turns it round. A
    // target level with the tail and to its left gives atan2(0, positive) = 0 and so an angle of
    // -pi, the same left that spreadShots uses.
    const double angle = -std::numbers::pi + std::atan2(fromY - target.y, fromX - target.x);
    game.levelManager->spawnGreenShot(static_cast<int>(fromX), static_cast<int>(fromY), angle);
}

void Scorpion::spreadShots() {
    const PhysicsVec p = body.position();
    constexpr double kLeft = -std::numbers::pi;
    constexpr double kFan = std::numbers::pi / 8;
    for (double angle : {kLeft, kLeft + kFan, kLeft - kFan})
        game.levelManager->spawnGreenShot(static_cast<int>(p.x - kTailX),
                                          static_cast<int>(p.y - kTailY), angle);
}

void Scorpion::update() {
    if (state_ != DEATH) body.setVelocity({0, 0}); // it hangs at its height; nothing pushes it
    PhysicsVec p = body.position();
    switch (state_) {
    case STAND:
        // The tests run on after a change. An archer both near and with an arrow drawn sets CHARGE
        // first and then has it rerolled; changeState has zeroed count, so the time limit below
        // does not pick once more.
        if (playerDistance() < kStartDistance) changeState(CHARGE);
        if (arrowDrawn()) chargeOrTail();
        if (count < kStandFrames)
            ++count;
        else
            chargeOrTail();
        break;
    case WALK:
        if (count < kWalkCalm) {
            ++count;
        } else {
            if (playerDistance() < kWalkDistance) changeState(CHARGE);
            if (arrowDrawn()) chargeOrTail();
        }
        p = body.position();
        // The step home is taken even in a frame that has just chosen a charge; once at home,
        // STAND replaces that choice.
        if (p.x < startX) {
            p.x += kWalkStep;
            body.setPosition(p);
        } else {
            walkLeft = true;
            changeState(STAND);
        }
        break;
    case CHARGE:
        // With startX 400 and the default distance of 180 it steps 3 units a frame until x is 220
        // or less, 60 steps from home, and turns back on the next update.
        if (p.x > startX - chargeDistance) {
            p.x -= kChargeStep;
            body.setPosition(p);
        } else {
            walkLeft = false;
            changeState(WALK);
        }
        break;
    case TAIL_UP:
        ++count;
        if (count > kTailFrames) changeState(random01() < 0.5 ? TRACKING_ATTACK : SPREAD_ATTACK);
        break;
    case TRACKING_ATTACK:
        ++count;
        if (count == 10 || count == 70 || count == 130) trackingShot();
        if (count > kTrackingEnd) changeState(TAIL_DOWN);
        break;
    case SPREAD_ATTACK:
        ++count;
        if (count == 10 || count == 50) spreadShots();
        if (count > kSpreadEnd) changeState(TAIL_DOWN);
        break;
    case TAIL_DOWN:
        ++count;
        if (count > kTailFrames) changeState(WALK);
        break;
    case DEATH:
        if (count < kDeathHold) {
            ++count;
        } else if (container.alpha > 0) {
            container.alpha -= kFadeStep;
            if (container.alpha < 1e-9) container.alpha = 0; // 200 steps reach 0 exactly
        } else {
            // Reached on the 291st update of DEATH: 90 of hold and 200 of fade come first.
            dead = true;
        }
        break;
    default:
        break;
    }
}

} // namespace skarnel
