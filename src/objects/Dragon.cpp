#include "objects/Dragon.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "code/Game.hpp"
#include "managers/CollisionManager.hpp"
#include "managers/LevelManager.hpp"
#include "managers/ParticleManager.hpp"
#include "objects/Player.hpp"
#include "platform/physics/Space.hpp"

namespace skarnel {

namespace {

constexpr double kBoxWidth = 64, kBoxHeight = 54,
                 kBoxDrop = 10; ///< units; the body box, centred below the origin
constexpr double kHeadSize = 30, kHeadAhead = 30,
                 kHeadRise = 30; ///< units; the head, right of and above it
constexpr double kAnchorX = 14, kAnchor = 9,
                 kAttackAnchor = 6; ///< pixels added to the pictures' centres
constexpr double kClipFps = 6;
constexpr double kMouthAhead = 42, kMouthRise = 22; ///< units from the origin to the shots' start
constexpr double kBurstSpread = 15;                 ///< units between the death bursts
constexpr double kDropRise = 10, kDropSink = 5;     ///< units above and below it of the bomb arrows
constexpr double kWalkStep = 1;                     ///< units per frame, walking
constexpr double kSixteenth = std::numbers::pi / 16; ///< radians

// The volley counts of each pattern and the count after which it ends.
struct Pattern {
    std::vector<int> volleys;
    int end;
};

const Pattern& patternOf(int State) {
    static const Pattern spread1{{10, 70, 130, 190}, 250};
    static const Pattern spread2{{10, 70, 130, 190, 250}, 310};
    static const Pattern spread3{{10, 90, 170, 250, 330}, 410};
    static const Pattern sweep{{10, 50, 90, 130, 170, 210, 250}, 290};
    switch (State) {
    case Dragon::SPREAD_ATTACK_1:
        return spread1;
    case Dragon::SPREAD_ATTACK_2:
        return spread2;
    case Dragon::SPREAD_ATTACK_3:
        return spread3;
    default:
        return sweep;
    }
}

bool isPattern(int State) {
    return State >= Dragon::SPREAD_ATTACK_1 && State <= Dragon::DOWN_ATTACK;
}

/// Facing right as drawn, its origin kAnchorX right of and `anchor` below the centre.
template <class Picture> void anchorRight(Picture& picture, double anchor) {
    picture.scaleX = 1;
    picture.pivotX = std::trunc(picture.width / 2) + kAnchorX;
    picture.pivotY = std::trunc(picture.height / 2) + anchor;
}

} // namespace

Dragon::Dragon(Game& G)
    : Enemy(G, kBoxWidth, kBoxHeight, {0, kBoxDrop}),
      head(Shape::Box{kHeadSize, kHeadSize, {kHeadAhead, -kHeadRise}}) {
    type = "dragon";
    maxLife = kMaxLife;
    CollisionManager& cm = *game.collisionManager;
    // The body box only stops arrows; the head takes every hit.
    box.removeType(cm.enemyShapeCb);
    box.addType(cm.playerShotDestroyCb);
    box.setMaterial(Material{0.0, 0.0});
    head.addType(cm.enemyShapeCb);
    head.setFilter({groups::WORLD, groups::PLAYER | groups::WORLD});
    head.setMaterial(Material{0.0, 0.0});
    body.attach(head);
    body.setGravityMass(0);
    standImage = makeImage("dragonWalk1", kAnchor);
    anchorRight(*standImage, kAnchor);
    walkMc = makeClip("dragonWalk", kClipFps, kAnchor);
    anchorRight(*walkMc, kAnchor);
    flyMc = makeClip("dragonBossFly", kClipFps, kAnchor);
    anchorRight(*flyMc, kAnchor);
    attackImage = makeImage("dragonAttack", kAttackAnchor);
    anchorRight(*attackImage, kAttackAnchor);
    hurtImage = makeImage("dragonHurt", kAnchor);
    anchorRight(*hurtImage, kAnchor);
}

Dragon::~Dragon() {
    if (flyMc) game.gameClock.remove(*flyMc);
}

DisplayObject* Dragon::pictureOf(int State) const {
    if (State == STAND) return standImage.get();
    if (State == HURT) return hurtImage.get();
    if (isPattern(State)) return attackImage.get();
    return nullptr;
}

void Dragon::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    const PhysicsVec at = body.position();
    startX = static_cast<int>(at.x);
    startY = static_cast<int>(at.y);
    walkLeft = false;
    inAir = false;
    flyUp = true;
    changeState(STAND);
}

void Dragon::remove() {
    for (DisplayObject* picture : {static_cast<DisplayObject*>(standImage.get()),
                                   static_cast<DisplayObject*>(attackImage.get()),
                                   static_cast<DisplayObject*>(hurtImage.get())}) {
        hide(picture);
    }
    stopClip(walkMc.get());
    stopClip(flyMc.get());
    leaveRoom();
}

void Dragon::changeState(int State) {
    // Every picture goes first, so a pooled dragon never shows two at once.
    for (DisplayObject* picture : {static_cast<DisplayObject*>(standImage.get()),
                                   static_cast<DisplayObject*>(attackImage.get()),
                                   static_cast<DisplayObject*>(hurtImage.get())}) {
        hide(picture);
    }
    stopClip(walkMc.get());
    stopClip(flyMc.get());
    count = 0;
    if (State == WALK)
        startClip(walkMc.get());
    else if (State == FLY) {
        startClip(flyMc.get());
        inAir = true;
    } else
        show(pictureOf(State));
    state_ = State;
}

void Dragon::update() {
    body.setVelocity({0, 0});
    if (dead) return; // slain: it fires no last volley before the room takes it back
    PhysicsVec p = body.position();
    switch (state_) {
    case STAND: {
        const Player* player = game.levelManager->player.get();
        if (player && std::abs(player->body.position().x - p.x) < kWakeDistance) attack();
        break;
    }
    case WALK:
        // Its steps of 1 unit are made as a velocity for this frame's step, so that a wall
        // in its stretch stops it at the face: a step written into the position would be
        // pushed back only by the overlap correction, and it would stand inside the wall.
        if (walkLeft) {
            if (p.x > startX) {
                body.setVelocity({-kWalkStep * kStepsPerSecond, 0});
            } else {
                walkLeft = false;
                attack();
            }
        } else if (p.x < startX + kWalkDistance) {
            body.setVelocity({kWalkStep * kStepsPerSecond, 0});
        } else {
            walkLeft = true;
            attack();
        }
        break;
    case FLY:
        if (flyUp) {
            if (p.y > startY - kFlyHeight) {
                p.y -= 1;
                body.setPosition(p);
            } else {
                flyUp = false;
                attack();
            }
        } else if (p.y < startY) {
            p.y += 1;
            body.setPosition(p);
        } else {
            inAir = false;
            flyUp = true;
            attack();
        }
        break;
    case HURT:
        if (++count > kHurtTime) {
            if (inAir)
                changeState(FLY);
            else {
                n = random01();
                changeState(n < 0.5 ? WALK : FLY);
            }
        }
        break;
    default:
        if (isPattern(state_)) patternStep();
        break;
    }
}

void Dragon::patternStep() {
    ++count;
    const Pattern& pattern = patternOf(state_);
    const double s = kSixteenth;
    for (std::size_t i = 0; i < pattern.volleys.size(); ++i) {
        if (count != pattern.volleys[i]) continue;
        switch (state_) {
        case SPREAD_ATTACK_1:
            volley({2 * s, 0, -2 * s});
            break;
        case SPREAD_ATTACK_2:
            volley({s, -s});
            break;
        case SPREAD_ATTACK_3:
            if (i % 2 == 0)
                volley({2 * s, 0, -2 * s});
            else
                volley({s, -s});
            break;
        case UP_ATTACK:
            volley({(5.0 - static_cast<double>(i)) * s});
            break;
        case DOWN_ATTACK:
            volley({(static_cast<double>(i) - 1.0) * s});
            break;
        default:
            break;
        }
    }
    if (count > pattern.end) changeState(inAir ? FLY : WALK);
}

void Dragon::volley(std::initializer_list<double> angles) {
    game.playSound("dragonShot");
    const PhysicsVec p = body.position();
    for (double angle : angles) {
        game.levelManager->spawnDragonShot(static_cast<int>(p.x + kMouthAhead),
                                           static_cast<int>(p.y - kMouthRise), angle);
    }
}

void Dragon::attack() {
    n = random01();
    if (n < 0.2)
        changeState(SPREAD_ATTACK_1);
    else if (n < 0.4)
        changeState(SPREAD_ATTACK_2);
    else if (n < 0.6)
        changeState(SPREAD_ATTACK_3);
    else if (n < 0.8)
        changeState(UP_ATTACK);
    else
        changeState(DOWN_ATTACK);
}

void Dragon::takeHit(double /*X*/, bool Bomb) {
    const int shotLevel = game.saveFile->shotLevel();
    life_ -= Bomb ? kBombDamage : shotLevel + 1;
    if (life_ > 0) {
        game.playSound("enemyHit");
        changeState(HURT);
        return;
    }
    // The lethal hit, once (a dragon without life ignores further hits).
    spawnParticle();
    game.playSound("enemyDie");
    dead = true;
    game.levelManager->spawnFireArrow(kRewardX, kRewardY);
    game.saveFile->setBossBeaten(kBoss);
    game.saveFile->flush();
}

void Dragon::spawnParticle() {
    const PhysicsVec p = body.position();
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    const int d = static_cast<int>(kBurstSpread);
    ParticleManager& particles = *game.particleManager;
    particles.spawnDragonParticle(x, y);
    particles.spawnDragonParticle(x + d, y + d);
    particles.spawnDragonParticle(x - d, y + d);
    particles.spawnDragonParticle(x + d, y - d);
    particles.spawnDragonParticle(x - d, y - d);
    dropHeart(x, y, 1);
    dropHeart(x, y, -1);
    const int above = static_cast<int>(p.y - kDropRise), below = static_cast<int>(p.y + kDropSink);
    dropBombArrow(x, above, 1);
    dropBombArrow(x, above, -1);
    dropBombArrow(x, below, 1);
    dropBombArrow(x, below, -1);
}

} // namespace skarnel
