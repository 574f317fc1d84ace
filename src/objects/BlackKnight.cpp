/*
 * Runs a boss as a state machine that update() steps each frame. changeState() swaps the picture,
 * clears the frame count and performs the entry action, such as drawing the sword or leaping. Hits
 * and wall contacts arrive from outside through takeHit() and hitWall() and force a change of
 * state. The flags shootFireball, lowJump and runAway outlive a change of state, so one state can
 * set how a later one behaves; set them before calling changeState(), which reads the first two on
 * entry.
 */
#include "objects/BlackKnight.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "code/Game.hpp"
#include "managers/CollisionManager.hpp"
#include "managers/LevelManager.hpp"
#include "objects/Player.hpp"
#include "objects/PlayerShot.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

constexpr double kBoxWidth = 16, kBoxHeight = 32;     ///< units, the hit box and the death box
constexpr double kSwordWidth = 32, kSwordHeight = 20; ///< units
constexpr double kAnchorX = -4, kAnchorY = 2;         ///< units from the picture's centre
constexpr double kWalkFps = 12;

// The other walkers face left at container scale 1; this one faces right, so the scale and pivot
// are set again here. A picture 33 units wide gets its pivot at 16 - 4 = 12.
template <class Picture> void faceRight(Picture& picture) {
    picture.scaleX = 1; // drawn facing right, shown facing right at container scale 1
    picture.pivotX = std::trunc(picture.width / 2) + kAnchorX;
}

} // namespace

BlackKnight::BlackKnight(Game& G)
    : Enemy(G, kBoxWidth, kBoxHeight), deathBox(Shape::Box{kBoxWidth, kBoxHeight}),
      swordRight(Shape::Box{kSwordWidth, kSwordHeight, {kSwordAhead, -kSwordRise}}),
      swordLeft(Shape::Box{kSwordWidth, kSwordHeight, {-kSwordAhead, -kSwordRise}}) {
    type = "blackKnight";
    maxLife = kMaxLife;
    pushBackSpeed = 220;
    recoverTime = 8;
    attackWait = 4;
    body.detach(box); // joins in add
    // Collides with the world alone and stays attached for good, so the body still has a shape to
    // stand on once death removes the hit box.
    deathBox.setFilter({groups::BOSS_SECOND, groups::WORLD});
    deathBox.setMaterial(Material{0.0, 0.0});
    body.attach(deathBox);
    for (Shape* s : {&swordRight, &swordLeft}) {
        s->addType(game.collisionManager->enemyShapeCb);
        // A sensor reports the touch without pushing what it touches.
        s->setSensor(true);
    }
    standImage = makeImage("yellowWalk1", kAnchorY);
    walkMc = makeClip("yellowWalk", kWalkFps, kAnchorY);
    windUp = makeImage("yellowAttack1", kAnchorY);
    attackImage = makeImage("yellowAttack2", kAnchorY);
    jump = makeImage("yellowJump", kAnchorY);
    downThrust = makeImage("yellowDownThrust", kAnchorY);
    hurtImage = makeImage("yellowHurt", kAnchorY);
    deathImage = makeImage("yellowDeath", kAnchorY);
    for (Image* p : {standImage.get(), windUp.get(), attackImage.get(), jump.get(),
                     downThrust.get(), hurtImage.get(), deathImage.get()}) {
        faceRight(*p);
    }
    faceRight(*walkMc);
}

BlackKnight::~BlackKnight() = default;

// Which shape is attached is the only record of a drawn sword; null means it is sheathed.
const Shape* BlackKnight::sword() const {
    if (swordRight.body() == &body) return &swordRight;
    if (swordLeft.body() == &body) return &swordLeft;
    return nullptr;
}

DisplayObject* BlackKnight::pictureOf(int State) const {
    switch (State) {
    case STAND:
        return standImage.get();
    case RUN:
        return walkMc.get();
    case WIND_UP:
        return windUp.get();
    case ATTACK:
        return attackImage.get();
    case JUMP:
        return jump.get();
    case JUMP_ATTACK:
        return downThrust.get();
    case HURT:
        return hurtImage.get();
    case DEATH:
        return deathImage.get();
    default:
        return nullptr;
    }
}

void BlackKnight::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    body.attach(box);
    // The death fade may have left this pooled object transparent.
    container.alpha = 1;
    walkLeft = true;
    container.scaleX = -1;
    seesArrow = false;
    arrowPosition = 0;
    runAway = false;
    lowJump = false;
    shootFireball = false;
    changeState(STAND);
}

void BlackKnight::remove() {
    stopClip(walkMc.get());
    // RUN is left out because its clip is stopped above.
    for (int s : {STAND, WIND_UP, ATTACK, JUMP, JUMP_ATTACK, HURT, DEATH})
        hide(pictureOf(s));
    body.detach(box);
    sheathe();
    leaveRoom();
}

void BlackKnight::sheathe() {
    body.detach(swordRight);
    body.detach(swordLeft);
}

// With no player it gives the knight's own x: gap() is then 0, and neither side counts as the
// player's.
double BlackKnight::playerX() const {
    const Player* player = game.levelManager->player.get();
    return player ? player->body.position().x : body.position().x;
}

double BlackKnight::gap() const { return std::abs(body.position().x - playerX()); }

void BlackKnight::setVx(double vx) { body.setVelocity({vx, body.velocity().y}); }

// On equal x it faces right.
void BlackKnight::facePlayer() {
    walkLeft = body.position().x > playerX();
    container.scaleX = walkLeft ? -1 : 1;
}

// The old state is cleaned up first, while state_ still names it; state_ is written last. Entering
// the current state again is allowed and repeats its entry action, which hitWall() uses to leap
// anew.
void BlackKnight::changeState(int State) {
    if (state_ == RUN)
        stopClip(walkMc.get());
    else
        hide(pictureOf(state_));
    if (state_ == ATTACK) sheathe();
    count = 0;
    seesArrow = false;
    switch (State) {
    case RUN:
        startClip(walkMc.get());
        break;
    case ATTACK: {
        show(attackImage.get());
        const PhysicsVec p = body.position();
        const bool right = container.scaleX == 1;
        // The flag is spent here, so one request gives one fireball in place of the sword. Its
        // angle is 0 to the right and pi to the left.
        if (shootFireball) {
            const int x = static_cast<int>(right ? p.x + kSwordAhead : p.x - kSwordAhead);
            game.levelManager->spawnDragonShot(x, static_cast<int>(p.y),
                                               right ? 0.0 : std::numbers::pi);
            shootFireball = false;
        } else {
            body.attach(right ? swordRight : swordLeft);
        }
        break;
    }
    case JUMP:
        // Keeps the sideways speed, so hitWall() can reverse it just before the leap.
        body.setVelocity(
            {body.velocity().x, static_cast<double>(lowJump ? lowJumpSpeed : jumpSpeed)});
        show(jump.get());
        break;
    default:
        show(pictureOf(State));
        break;
    }
    state_ = State;
}

void BlackKnight::update() {
    const double x = body.position().x;
    const double px = playerX();
    switch (state_) {
    case STAND:
        setVx(0);
        facePlayer();
        // Once the wait is over the count stands still, and the charge begins on the first frame
        // the player is in range.
        if (count < kStandTime)
            ++count;
        else if (gap() < kChargeRange)
            changeState(RUN);
        // Called in STAND alone, so the knight answers a drawn bow only while standing.
        readDraw();
        break;
    case RUN:
        if (runAway) {
            // Flees from the player's current side, whatever walkLeft says, until the gap is wide
            // enough.
            if (x > px) {
                setVx(runAwaySpeed);
                container.scaleX = 1;
            } else {
                setVx(-runAwaySpeed);
                container.scaleX = -1;
            }
            if (gap() > kRunAwayRange) {
                runAway = false;
                changeState(STAND);
            }
        } else if (walkLeft) {
            setVx(-runSpeed);
            if (x > px) {
                if (gap() < kStrikeRange) {
                    // Drops any fireball still pending, so a strike at close range uses the sword.
                    shootFireball = false;
                    changeState(WIND_UP);
                }
            } else {
                changeState(STAND);
            }
        } else {
            setVx(runSpeed);
            if (x < px) {
                if (gap() < kStrikeRange) {
                    shootFireball = false;
                    changeState(WIND_UP);
                }
            } else {
                changeState(STAND);
            }
        }
        break;
    case WIND_UP:
        setVx(0);
        // With attackWait at 4, the blow falls on the fifth frame.
        if (++count > attackWait) changeState(ATTACK);
        break;
    case ATTACK:
        setVx(0);
        if (++count > attackRecover) changeState(STAND);
        break;
    case JUMP:
    case JUMP_ATTACK: {
        const double across = lowJump ? lowJumpXSpeed : jumpXSpeed;
        setVx(walkLeft ? -across : across);
        const double vy = body.velocity().y;
        if (state_ == JUMP) {
            // y grows downward, so a positive vy means falling. At the top of a leap vy is near
            // zero as well, which is why landing is tested only after JUMP_ATTACK has begun.
            if (vy > kVelocityTolerance) changeState(JUMP_ATTACK);
        } else if (isStill(vy)) {
            // A leap made after a hit still carries its fireball: the knight turns to the player
            // and winds up. Any other landing starts a retreat.
            if (shootFireball) {
                walkLeft = !(x < px);
                container.scaleX = walkLeft ? -1 : 1;
                changeState(WIND_UP);
            } else {
                runAway = true;
                changeState(RUN);
            }
        }
        break;
    }
    case HURT:
        // takeHit() turned the knight toward the hit, so the push goes backward.
        setVx(walkLeft ? pushBackSpeed : -pushBackSpeed);
        if (count < recoverTime) {
            ++count;
        } else {
            walkLeft = !(x < px);
            lowJump = false;
            shootFireball = true;
            // Both outcomes end in a fireball: a roll below kHurtJumpChance winds up at once, any
            // other leaps first and throws after landing.
            n = random01();
            changeState(n < kHurtJumpChance ? WIND_UP : JUMP);
        }
        break;
    case DEATH:
        setVx(0);
        fadeAway(kDeathRest, kFadeStep);
        break;
    default:
        break;
    }
}

// Follows the player's arrow from frame to frame, one branch per call: first it is noticed, then
// its position is remembered, and when it disappears the remembered position decides. An arrow
// last seen at position 1 within kDodgeRange makes the knight move; a position above 1 within
// kFireRange is answered at once, without waiting for the arrow to go.
void BlackKnight::readDraw() {
    const Player* player = game.levelManager->player.get();
    if (player == nullptr) return;
    if (!seesArrow && player->arrow != nullptr) {
        seesArrow = true;
    } else if (seesArrow && player->arrow == nullptr) {
        seesArrow = false;
        if (arrowPosition == 1 && gap() < kDodgeRange) {
            if (player->onGround) {
                // A player moving sideways is met with the low leap, one standing still with the
                // full leap.
                lowJump = !isStill(player->body.velocity().x);
                changeState(JUMP);
            } else {
                changeState(RUN);
            }
        }
    } else if (seesArrow && player->arrow != nullptr) {
        arrowPosition = player->arrow->position;
        if (arrowPosition > 1 && gap() < kFireRange) {
            shootFireball = true;
            changeState(WIND_UP);
        }
    }
}

// Replaces the base version rather than extending it, so damage, facing and sounds are all handled
// here. A shot at level 2 takes 3 life.
void BlackKnight::takeHit(double X, bool Bomb) {
    const int shotLevel = game.saveFile->shotLevel();
    life_ -= Bomb ? kBombDamage : shotLevel + 1;
    if (X > body.position().x) {
        walkLeft = false;
        container.scaleX = 1;
    } else {
        walkLeft = true;
        container.scaleX = -1;
    }
    // Cancels a rise, so a hit in mid-leap does not carry the knight higher.
    if (body.velocity().y < 0) body.setVelocity({body.velocity().x, 0});
    if (life_ > 0) {
        game.playSound("enemyHit");
        changeState(HURT);
        return;
    }
    // The lethal hit, once: the hit box and the sword go, so nothing reaches it again.
    game.playSound("enemyDie");
    changeState(DEATH);
    body.detach(box);
    sheathe();
    LevelManager& lm = *game.levelManager;
    // Appears at a fixed place in the room, unlike the other drops, which start at the body.
    lm.spawnFloatJump(kRewardX, kRewardY);
    game.saveFile->setBossBeaten(kBoss);
    // The victory is stored now, without waiting for the fade or the pickups.
    game.saveFile->flush();
    const int x = static_cast<int>(body.position().x);
    const int y = static_cast<int>(body.position().y);
    lm.spawnHeart(x, y, 1);
    lm.spawnHeart(x, y, -1);
    constexpr int kHighDrop = 10, kLowDrop = 5; ///< units above and below the body's centre
    lm.spawnBombArrow(x, y - kHighDrop, 1);
    lm.spawnBombArrow(x, y - kHighDrop, -1);
    lm.spawnBombArrow(x, y + kLowDrop, 1);
    lm.spawnBombArrow(x, y + kLowDrop, -1);
}

void BlackKnight::hitWall() {
    // One turn per contact. Turned away from a wall, the knight still touches it in the next
    // step; a second turn there would send it back in, and it would stand trembling at the
    // wall (a dash flipping between at and away, a jump reversing into the wall again).
    if (!wallContactBegins()) return;
    switch (state_) {
    case JUMP:
    case JUMP_ATTACK:
        // Both the side and the velocity are reversed: the velocity for this step, the side
        // because update() sets the speed from it on the next frame.
        walkLeft = !walkLeft;
        body.setVelocity({-body.velocity().x, body.velocity().y});
        lowJump = true;
        changeState(JUMP);
        break;
    case RUN:
        // A wall ends a retreat and sends the knight back at the player; a charge that meets a
        // wall becomes a retreat. The state stays RUN, so the clip plays on.
        if (runAway) {
            runAway = false;
            facePlayer();
        } else {
            runAway = true;
        }
        break;
    case HURT:
        // A wall cuts the push short with a full leap.
        lowJump = false;
        changeState(JUMP);
        break;
    default:
        break;
    }
}

} // namespace skarnel
