/*
 * Runs the life of an enemy from placing to removal. A hit lowers its life and sets a push
 * direction; from then on the hurt phase, run once a frame, pushes the body and ends in recovery
 * or in the dead flag. The state chooses both the picture shown and the branch update takes, so
 * state changes go through changeState, which takes off the old picture before it forgets the old
 * state. Wall calls arrive between frames and steer the same counters and the walking direction.
 */
#include "objects/Enemy.hpp"

#include <algorithm>
#include <cmath>

#include "code/Game.hpp"
#include "objects/Player.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {
// Repeated subtraction leaves rounding residue: taking 0.1 from 1 ten times ends near 1e-16, not
// at 0, and would cost one more fade frame.
constexpr double kAlphaGone = 1e-9; ///< an alpha at or below this counts as 0
} // namespace

Enemy::Enemy(Game& G, double boxWidth, double boxHeight, PhysicsVec boxOffset)
    : box(Shape::Box{boxWidth, boxHeight, boxOffset}), game(G) {
    body.addType(game.collisionManager->enemyCb);
    body.setRotationLocked(true);
    body.userData().parent = this;
    body.userData().graphic = &container;
    deathShape.setSensor(true);
    box.addType(game.collisionManager->enemyShapeCb);
    box.setFilter({groups::WORLD, groups::PLAYER | groups::WORLD});
    box.setMaterial(Material::frictionless());
    body.attach(box);
}

Enemy::~Enemy() {
    for (FrameAnimation* clip : {walkMc.get(), armorWalkMc.get(), riseMc.get(), mc.get()}) {
        if (clip) game.gameClock.remove(*clip);
    }
}

double Enemy::random01() { return game.random.uniform(); }

// ---- Death drops ------------------------------------------------------------------------

bool Enemy::hasQuiver() const { return game.saveFile->maxBombArrows() > 0; }

bool Enemy::quiverOpen() const {
    const double capacity = game.saveFile->maxBombArrows();
    return capacity > 0 && game.saveFile->bombArrows() < capacity;
}

void Enemy::dropHeart(int X, int Y, int Direction) {
    game.levelManager->spawnHeart(X, Y, Direction);
}

void Enemy::dropBombArrow(int X, int Y, int Direction) {
    game.levelManager->spawnBombArrow(X, Y, Direction);
}

std::unique_ptr<Image> Enemy::makeImage(std::string_view texture, double anchor) const {
    auto picture = std::make_unique<Image>(game.assets->texture(texture));
    picture->readjustSize();
    picture->smoothing = false;
    // Cutting the half size keeps the pivot whole for odd sizes: a width of 33 gives 16, not 16.5.
    picture->pivotX = std::trunc(picture->width / 2);
    picture->pivotY = std::trunc(picture->height / 2) + anchor;
    picture->scaleX = -1;
    return picture;
}

std::unique_ptr<FrameAnimation> Enemy::makeClip(std::string_view prefix, double fps,
                                                double anchor) const {
    auto clip = std::make_unique<FrameAnimation>(game.assets->textures(prefix), fps);
    clip->smoothing = false;
    clip->pivotX = std::trunc(clip->width / 2);
    clip->pivotY = std::trunc(clip->height / 2) + anchor;
    clip->scaleX = -1;
    return clip;
}

void Enemy::show(DisplayObject* picture) {
    if (picture) container.addChild(*picture);
}

void Enemy::hide(DisplayObject* picture) {
    if (picture && picture->parent() == &container) container.removeChild(*picture);
}

void Enemy::startClip(FrameAnimation* clip) {
    if (!clip) return;
    clip->stop();
    clip->setCurrentFrame(0);
    clip->play();
    game.gameClock.add(*clip, container.lifetime());
    show(clip);
}

void Enemy::stopClip(FrameAnimation* clip) {
    if (!clip) return;
    game.gameClock.remove(*clip);
    hide(clip);
}

void Enemy::putOn(DisplayObject* picture, FrameAnimation* clip) {
    if (clip)
        startClip(clip);
    else
        show(picture);
}

void Enemy::takeOff(DisplayObject* picture, FrameAnimation* clip) {
    if (clip)
        stopClip(clip);
    else
        hide(picture);
}

void Enemy::openUp(DisplayObject* still) {
    count = 0;
    attacking = true;
    hide(still);
    startClip(mc.get());
}

void Enemy::shutUp(DisplayObject* still) {
    attacking = false;
    stopClip(mc.get());
    hide(still);
    show(still);
}

int Enemy::burstX(double along) const {
    // At x 100.7 with along 18 and a push to the left this gives 82.7, cut to 82; with no push it
    // is the body's own x.
    return static_cast<int>(body.position().x + along * hitDirection_);
}

int Enemy::burstY() const { return static_cast<int>(body.position().y - kBurstRise); }

void Enemy::dropOnRoll(double heartBelow, double bombArrowBelow, int X, int Y, int Direction) {
    // With limits 0.3 and 0.5, a roll of 0.2 gives a heart and 0.4 a bomb arrow. If the quiver is
    // full or absent, 0.4 gives nothing rather than a heart.
    if (n < heartBelow)
        dropHeart(X, Y, Direction);
    else if (n < bombArrowBelow && quiverOpen())
        dropBombArrow(X, Y, Direction);
}

void Enemy::deathDrop(double heartBelow, double bombArrowBelow) {
    n = random01();
    dropOnRoll(heartBelow, bombArrowBelow, burstX(kDropX), burstY(), hitDirection_);
}

// ---- Placing and taking out -------------------------------------------------------------

void Enemy::add(Play& P, int X, int Y) {
    play = &P;
    body.userData().graphicUpdate = &Play::updateGraphics;
    body.setPosition({static_cast<double>(X), static_cast<double>(game.deviceHeight + Y)});
    body.setVelocity({0, 0});
    P.space.add(body);
    Play::updateGraphics(body);
    P.enemyContainer.addChild(container);
    // waiting, canHit, armored_ and the container's alpha are not reset here; a pooled enemy keeps
    // their last values unless its class sets them.
    life_ = maxLife;
    dead = false;
    container.scaleX = 1;
    attacking = false;
    walkLeft = true;
    hitDirection_ = 0;
    hitCount_ = 0;
    count = 0;
    hitWallCount = 0;
    inWallContact_ = false;
    // Set directly, so no picture appears yet. The next changeState takes off the STAND picture,
    // which does nothing while it is not shown.
    state_ = STAND;
}

void Enemy::remove() {
    takeOff(pictureOf(state_), clipOf(state_));
    leaveRoom();
}

void Enemy::leaveRoom() {
    if (Space* space = body.space()) space->remove(body);
    container.removeFromParent();
}

// ---- Pictures ---------------------------------------------------------------------------

DisplayObject* Enemy::pictureOf(int State) const {
    // A clip wins over a still picture; callers pass both results to putOn or takeOff, which then
    // use the clip alone.
    if (FrameAnimation* clip = clipOf(State)) return clip;
    switch (State) {
    case STAND:
        return standImage.get();
    case ARMOR_STAND:
        return armorStandImage.get();
    case ATTACK:
        return attackImage.get();
    case ARMOR_ATTACK:
        return armorAttackImage.get();
    case HURT:
        return hurtImage.get();
    case ARMOR_HURT:
        return armorHurtImage.get();
    case DEATH:
        return deathImage.get();
    default:
        // A subclass's own id, such as the dragon's WALK of 11, has no slot here, so its class
        // must show and remove that picture itself.
        return nullptr;
    }
}

FrameAnimation* Enemy::clipOf(int State) const {
    switch (State) {
    case WALK:
        return walkMc.get();
    case ARMOR_WALK:
        return armorWalkMc.get();
    case RISE:
        return riseMc.get();
    default:
        return nullptr;
    }
}

void Enemy::changeState(int State) {
    // 1. The current picture goes (a clip also leaves gameClock).
    takeOff(pictureOf(state_), clipOf(state_));
    // 2. The new one shows on top; a clip restarts at its first frame.
    if (State == RISE && riseMc) {
        riseMc->loop = false;
        // Set before putOn starts the clip. The callback holds this, which is sound because the
        // enemy owns the clip.
        riseMc->onComplete([this] { riseComplete(); });
    }
    putOn(pictureOf(State), clipOf(State));
    state_ = State;
}

void Enemy::riseComplete() {
    // A hit can move the enemy out of RISE before the clip ends; a late completion must not
    // override that state.
    if (state_ != RISE) return;
    changeState(armored_ ? ARMOR_WALK : WALK);
}

// ---- Damage -----------------------------------------------------------------------------

void Enemy::hit(double X, bool Bomb) {
    if (dead || life_ <= 0) return; // dying: further hits are ignored
    takeHit(X, Bomb);
}

void Enemy::takeHit(double X, bool Bomb) {
    const int shotLevel = game.saveFile->shotLevel();
    // Shot level 0 takes 1 life and level 2 takes 3, as much as a bomb. Life can drop below zero
    // (2 left minus a bomb is -1), so death is tested with <= 0.
    life_ -= Bomb ? kBombDamage : shotLevel + 1;
    game.playSound(life_ > 0 ? "enemyHit" : "enemyDie");
    // An attacker to the right pushes the enemy left and turns it to face right, toward the
    // attacker; an equal x counts as an attack from the left.
    if (X > body.position().x) {
        hitDirection_ = -1;
        container.scaleX = -1;
    } else {
        hitDirection_ = 1;
        container.scaleX = 1;
    }
    spawnParticle();
}

// ---- The frame --------------------------------------------------------------------------

void Enemy::update() {
    if (hitWallCount > 0) --hitWallCount;
    if (waiting) {
        Player* player = game.levelManager->player.get();
        if (player && std::abs(body.position().x - player->body.position().x) < waitDistance)
            activate();
        // The waking frame ends here too, so the first state step comes one frame later.
        return;
    }
    switch (state_) {
    case HURT:
    case ARMOR_HURT:
        hurtPhase();
        break;
    case ATTACK:
    case ARMOR_ATTACK:
        attackTiming();
        break;
    case WALK:
    case ARMOR_WALK:
        walkStep();
        break;
    default:
        break; // STAND, RISE, DEATH: the body only falls and collides
    }
}

void Enemy::hurtPhase() {
    const int d = hitDirection_;
    if (d == 0) return;
    if (life_ <= 0) {
        // With deathTime 16, counts 0 to 16 each push for one frame and the eighteenth call sets
        // dead.
        if (hitCount_ > deathTime) {
            dead = true;
            return;
        }
    } else if (hitCount_ > recoverTime) {
        attacking = false;
        count = 0;
        hitDirection_ = 0;
        hitCount_ = 0;
        // Called after the counters are cleared, so an override can start a new state and its own
        // count without having them wiped.
        recover();
        return;
    }
    // Pushed right means the attacker was on the left, so the enemy will walk left, back toward
    // it.
    walkLeft = d == 1;
    body.setVelocity({static_cast<double>(d * pushBackSpeed), body.velocity().y});
    ++hitCount_;
    container.scaleX = d;
}

void Enemy::attackTiming() {
    body.setVelocity({0, body.velocity().y});
    ++count;
    // By default attack() comes on frame 10 and resume() on frame 31. changeState does not clear
    // count, so whoever enters an attack state must start it from 0.
    if (count == attackWait)
        attack();
    else if (count > attackRecover)
        resume();
}

void Enemy::walkStep() {
    // Walking moves the position directly; sideways velocity left from a push would add to it,
    // while the vertical part is kept for falling.
    body.setVelocity({0, body.velocity().y});
    PhysicsVec p = body.position();
    p.x += walkLeft ? -speed_ : speed_;
    body.setPosition(p);
}

void Enemy::hitWall() {
    PhysicsVec p = body.position();
    if (state_ == HURT) {
        body.setVelocity({0, body.velocity().y});
        // One past the limit (17 against 16) makes the next hurtPhase end the push instead of
        // pressing on into the wall.
        hitCount_ = life_ > 0 ? recoverTime + 1 : deathTime + 1;
        p.x += walkLeft ? speed_ : -speed_;
        body.setPosition(p);
        return;
    }
    if (hitWallCount > 0) return;
    // update counts this down by one a frame, so repeated calls from one touch cannot flip the
    // direction back and forth.
    hitWallCount = kWallTurnGuard;
    turnAbout();
}

void Enemy::activate() {
    canHit = true;
    waiting = false;
    Player* player = game.levelManager->player.get();
    // Without a player the enemy's own x is used, the comparison fails and it faces right.
    const double px = player ? player->body.position().x : body.position().x;
    if (body.position().x > px) {
        walkLeft = true;
        container.scaleX = 1;
    } else {
        walkLeft = false;
        container.scaleX = -1;
    }
}

// ---- The walker form --------------------------------------------------------------------

bool Enemy::walkerHurt() {
    if (hitDirection_ == 0) return false;
    hurtPhase();
    return true;
}

void Enemy::walkerTurn() {
    if (hitDirection_ != 0) {
        body.setVelocity({0, body.velocity().y});
        hitCount_ = life_ > 0 ? recoverTime + 1 : deathTime + 1;
        return;
    }
    turnAbout();
}

void Enemy::turnAbout() {
    PhysicsVec p = body.position();
    // The step back uses the old direction, so it must precede the flip: walking left at x 40 with
    // speed 0.5, it moves to 40.5 and then faces right.
    p.x += walkLeft ? speed_ : -speed_;
    walkLeft = !walkLeft;
    container.scaleX = walkLeft ? 1 : -1;
    body.setPosition(p);
}

bool Enemy::fadeAway(int rest, double step) {
    // From count 0 and alpha 1, rest 2 and step 0.5 give two still frames, alpha 0.5 and 0 in the
    // next two, and dead in the fifth. count must be 0 at the first call.
    if (count < rest)
        ++count;
    else if (container.alpha > kAlphaGone)
        container.alpha = std::max(0.0, container.alpha - step);
    else
        dead = true;
    return dead;
}

bool Enemy::wallContactBegins() {
    const std::uint64_t step = play ? play->space.stepCount() : 0;
    // Calls in steps 10, 11 and 12 are one contact and only the first answers true; a call in step
    // 14 skips a step and begins a new one.
    const bool lasting = inWallContact_ && (step == wallStep_ || step == wallStep_ + 1);
    inWallContact_ = true;
    wallStep_ = step;
    return !lasting;
}

} // namespace skarnel
