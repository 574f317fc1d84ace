/*
 * Hangs a boss at a fixed height and runs it through a state machine of moves and three kinds of
 * attack. update holds the height, advances count and calls attack when a shot is due; the head's
 * rotation, set by the state, also gives the shot its direction. changeState sets picture, facing
 * and head for the new state, and takeHit uses it to knock the spider from one state to another.
 * On the lethal hit the hit box leaves the body and gravity returns; add undoes both when the
 * pooled object is used again.
 */
#include "objects/SpiderBoss.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "code/Game.hpp"
#include "managers/CollisionManager.hpp"
#include "managers/LevelManager.hpp"
#include "managers/ParticleManager.hpp"
#include "objects/Player.hpp"

namespace skarnel {

namespace {

constexpr double kBoxWidth = 56, kBoxHeight = 24;     ///< units, the hit box
constexpr double kDeathWidth = 24, kDeathHeight = 30; ///< units, the death box
constexpr double kStandAnchor = -12, kDeathAnchor = 8, kWalkAnchor = -8, kHeadAnchor = -12;
constexpr double kWalkFps = 4;

} // namespace

SpiderBoss::SpiderBoss(Game& G)
    : Enemy(G, kBoxWidth, kBoxHeight), deathBox(Shape::Box{kDeathWidth, kDeathHeight}) {
    type = "spiderBoss";
    maxLife = kMaxLife;
    speed_ = kSpeed;
    // The hit box joins the body in add; the death box rests on the floor once it dies.
    body.detach(box);
    deathBox.setFilter({groups::BOSS_SECOND, groups::WORLD});
    deathBox.setMaterial(Material{0.0, 0.0});
    body.attach(deathBox);
    body.setGravityMass(0);
    // In drawing order, all kept in the container and shown by their visibility.
    image = makeImage("spiderBossStanding", kStandAnchor);
    deathImage = makeImage("spiderBossDeath", kDeathAnchor);
    mc = makeClip("spiderBossFrame", kWalkFps, kWalkAnchor);
    head = makeImage("spiderBossHead", kHeadAnchor);
    for (DisplayObject* picture :
         {static_cast<DisplayObject*>(image.get()), static_cast<DisplayObject*>(deathImage.get()),
          static_cast<DisplayObject*>(mc.get()), static_cast<DisplayObject*>(head.get())}) {
        container.addChild(*picture);
    }
    image->visible = false;
    deathImage->visible = false;
    mc->visible = false;
    // The walk keeps running while hidden.
    mc->play();
    game.gameClock.add(*mc, container.lifetime());
}

SpiderBoss::~SpiderBoss() = default;

void SpiderBoss::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    body.attach(box);
    body.setGravityMass(0);
    // Read after Enemy::add has placed the body; update puts the spider back at this height each
    // frame while it lives.
    hangY_ = body.position().y;
    // The walk rejoins the game clock, which the end of an earlier play screen cleared.
    game.gameClock.add(*mc, container.lifetime());
    head->rotation = 0;
    container.alpha = 1;
    // With count at 0 the first shot comes on the 121st update; entered through changeState, count
    // starts at 60 and the shot comes on the 61st.
    state_ = TRACKING_ATTACK; // without the entry actions: count stays 0
    image->visible = true;
    mc->visible = false;
    deathImage->visible = false;
}

void SpiderBoss::remove() {
    image->visible = false;
    mc->visible = false;
    deathImage->visible = false;
    body.detach(box);
    leaveRoom();
}

void SpiderBoss::changeState(int State) {
    image->visible = false;
    mc->visible = false;
    deathImage->visible = false;
    switch (State) {
    case MOVE:
    case MOVE_ATTACK:
        // count is left as it stands here. A MOVE_ATTACK that follows a full move finds it at 301,
        // past kMoveShotTime, and shoots on its next update.
        mc->visible = true;
        head->rotation = 0;
        n = random01();
        walkLeft = n < 0.5;
        container.scaleX = walkLeft ? 1 : -1;
        break;
    case TRACKING_ATTACK:
        count = kTrackStart;
        image->visible = true;
        // Unflipped, so that the head's rotation has the same left and right as the screen.
        container.scaleX = 1;
        break;
    case SPREAD_ATTACK: {
        count = kSpreadStart;
        image->visible = true;
        container.scaleX = 1;
        const Player* player = game.levelManager->player.get();
        const bool playerLeft = player && player->body.position().x < body.position().x;
        // The sweep starts on the archer's side and crosses to the other: for an archer to the
        // left it begins at +45 degrees and falls by kRotationClick a frame.
        head->rotation = playerLeft ? kAimLimit : -kAimLimit;
        leftToRight = playerLeft;
        break;
    }
    case DEATH:
        head->rotation = std::numbers::pi;
        count = 0;
        deathImage->visible = true;
        break;
    default:
        break;
    }
    state_ = State;
}

void SpiderBoss::step() {
    PhysicsVec p = body.position();
    p.x += walkLeft ? -speed_ : speed_;
    body.setPosition(p);
}

void SpiderBoss::aimAtPlayer() {
    const Player* player = game.levelManager->player.get();
    if (player == nullptr) return;
    const double dx = player->body.position().x - body.position().x;
    // An archer 100 left and 100 below has dx -100 and dy 100, which gives atan2(100, 100) = 45
    // degrees, right at the limit. One above the spider falls outside the limit and is clamped.
    const double dy = player->body.position().y - body.position().y;
    // Measured from straight down, positive toward the left (clockwise on the screen).
    head->rotation = std::clamp(std::atan2(-dx, dy), -kAimLimit, kAimLimit);
}

void SpiderBoss::update() {
    if (state_ != DEATH) {
        // It hangs where it was placed: a jump or a push from below does not carry it off.
        body.setVelocity({0, 0});
        body.setPosition({body.position().x, hangY_});
    }
    switch (state_) {
    case MOVE:
        if (++count > kMoveTime) {
            n = random01();
            if (n < 0.333)
                changeState(MOVE_ATTACK);
            else if (n < 0.667)
                changeState(TRACKING_ATTACK);
            else
                changeState(SPREAD_ATTACK);
        }
        step();
        break;
    case MOVE_ATTACK:
        if (++count > kMoveShotTime) attack();
        step();
        break;
    case TRACKING_ATTACK:
        if (++count > kTrackShotTime) attack();
        // Aiming comes after the shot, so a shot leaves along the head's rotation of the frame
        // before.
        aimAtPlayer();
        break;
    case SPREAD_ATTACK:
        // Entering at 28, count passes 30 on the third update and then on every 31st after it. The
        // sweep of 90 degrees takes 197 updates, so an undisturbed spread fires seven shots.
        if (++count > kSpreadShotTime) attack();
        if (leftToRight) {
            head->rotation -= kRotationClick;
            if (head->rotation < -kAimLimit) changeState(MOVE);
        } else {
            head->rotation += kRotationClick;
            if (head->rotation > kAimLimit) changeState(MOVE);
        }
        break;
    case DEATH:
        fadeAway(kDeathRest, kFadeStep);
        break;
    default:
        break;
    }
}

void SpiderBoss::attack() {
    count = 0;
    const PhysicsVec p = body.position();
    double x = p.x;
    if (state_ == MOVE_ATTACK) x += walkLeft ? -kShotAhead : kShotAhead;
    // The head's 0 is straight down, while a shot's angle of pi/2 points down as y grows downward,
    // hence the quarter turn added. A head at +45 degrees gives 135 degrees, down and to the left.
    game.levelManager->spawnGreenShot(static_cast<int>(x), static_cast<int>(p.y),
                                      head->rotation + std::numbers::pi / 2);
}

void SpiderBoss::takeHit(double /*X*/, bool Bomb) {
    const PhysicsVec p = body.position();
    ParticleManager& particles = *game.particleManager;
    particles.spawnPotParticle(static_cast<int>(p.x), static_cast<int>(p.y));
    particles.spawnPotParticle(static_cast<int>(p.x - kBurstSpread), static_cast<int>(p.y));
    particles.spawnPotParticle(static_cast<int>(p.x + kBurstSpread), static_cast<int>(p.y));
    const int shotLevel = game.saveFile->shotLevel();
    life_ -= Bomb ? kBombDamage : shotLevel + 1;
    switch (state_) {
    case MOVE:
        n = random01();
        if (n < 0.25)
            changeState(MOVE_ATTACK);
        else if (n < 0.5)
            changeState(TRACKING_ATTACK);
        else if (n < 0.75)
            changeState(SPREAD_ATTACK);
        break;
    case MOVE_ATTACK:
        walkLeft = !walkLeft;
        container.scaleX = walkLeft ? 1 : -1;
        break;
    case TRACKING_ATTACK:
    case SPREAD_ATTACK:
        changeState(MOVE);
        break;
    default:
        break;
    }
    if (life_ > 0) {
        game.playSound("enemyHit");
        return;
    }
    // The lethal hit, once: the hit box goes, so nothing reaches the spider again.
    game.playSound("enemyDie");
    body.detach(box);
    // update no longer resets velocity and height in DEATH, so this lets the body sink until the
    // death box meets the floor.
    body.setGravityMass(kDeathGravityMass);
    // Comes after the switch above, so it overrides the state a lethal hit had just picked.
    changeState(DEATH);
    LevelManager& lm = *game.levelManager;
    lm.spawnHighJump(kRewardX, kRewardY);
    game.saveFile->setBossBeaten(kBoss);
    game.saveFile->flush();
    const PhysicsVec at = body.position();
    lm.spawnHeart(static_cast<int>(at.x), static_cast<int>(at.y), 1);
    lm.spawnHeart(static_cast<int>(at.x), static_cast<int>(at.y), -1);
}

void SpiderBoss::hitWall() {
    turnAbout();
    // A moving attack ends at a wall; a plain move goes on.
    if (state_ == MOVE_ATTACK) changeState(MOVE);
}

} // namespace skarnel
