/*
 * Runs the spider as a small state machine over state_, waiting and hitFloor. It hangs until the
 * archer comes near below, steps down each frame until goUp is called, then steps up until it
 * snaps home and waits again. HURT and DEATH take precedence over that cycle and share one
 * counter, which takeHit resets. All motion is by setting positions, and the thread is redrawn
 * from the distance to startY_.
 */
#include "objects/ThreadSpider.hpp"

#include <cmath>

#include "code/Game.hpp"
#include "managers/ParticleManager.hpp"
#include "objects/Player.hpp"

namespace skarnel {

namespace {

constexpr double kHitBox = 32;   // units, square
constexpr double kBurstRise = 6; // units above the centre of the hit burst and the drop

} // namespace

ThreadSpider::ThreadSpider(Game& G, const Kind& kind) : Enemy(G, kHitBox, kHitBox), kind_(kind) {
    body.addType(game.collisionManager->spiderCb);
    // The spider is moved by hand in update, so gravity must not pull it off its thread.
    body.setGravityMass(0);
    type = kind.type;
    maxLife = 2;
    waitDistance = kind.waitDistance;
    speed_ = kind.speed;
    standImage = picture(kind.standTexture);
    hurtImage = picture(kind.hurtTexture);
    deathImage = picture(kind.hurtTexture);
    walkMc = std::make_unique<FrameAnimation>(game.assets->textures(kind.walkPrefix), kWalkFps);
    walkMc->smoothing = false;
    walkMc->pivotX = std::trunc(walkMc->width / 2);
    walkMc->pivotY = kind.pivotY;
    thread.x = kind.threadX;
    // The quad is one unit high, so scaleY is the thread's length; negative values draw it upward.
    thread.scaleY = 0;
    container.addChild(thread);
}

std::unique_ptr<Image> ThreadSpider::picture(const char* texture) const {
    auto image = std::make_unique<Image>(game.assets->texture(texture));
    image->readjustSize();
    image->smoothing = false;
    // Truncation keeps the pivot on a whole unit: a width of 25 gives 12, not 12.5.
    image->pivotX = std::trunc(image->width / 2);
    image->pivotY = kind_.pivotY;
    return image;
}

void ThreadSpider::add(Play& P, int X, int Y) {
    Enemy::add(P, X, Y);
    startY_ = game.deviceHeight + Y;
    if (kind_.addLength >= 0) thread.scaleY = -kind_.addLength;
    container.addChild(thread);
    changeState(STAND);
    waiting = true;
    hitFloor = false;
    if (kind_.speedFromAdd) speed_ = kind_.speed;
}

void ThreadSpider::setThread(double reach) {
    // With the body 30 units below startY_ and a reach of 17, scaleY becomes -47, so the thread
    // ends 17 units above the hanging point.
    thread.scaleY = -((body.position().y - startY_) + reach);
}

void ThreadSpider::goUp() {
    hitFloor = true;
    setThread(kind_.hangReach);
}

void ThreadSpider::update() {
    // Clears any velocity picked up from contacts, since the steps below are the only intended
    // movement.
    body.setVelocity({0, 0});
    PhysicsVec p = body.position();
    if (state_ == DEATH) {
        if (++count > kind_.deathFrames) dead = true;
        return;
    }
    if (state_ == HURT) {
        // count starts at 0 on the hit, so the twentieth update ends the freeze. A spider hit
        // while hanging then drops; one hit while dropping or climbing goes up.
        if (++count > kFreezeTime) {
            if (waiting) {
                waiting = false;
                hitFloor = false;
            } else {
                goUp();
            }
            changeState(WALK);
        }
        return;
    }
    if (waiting) {
        setThread(kind_.hangReach);
        const Player* player = game.levelManager->player.get();
        // y grows downward, so this asks for an archer strictly below and nearer than
        // waitDistance. With no player it keeps hanging.
        if (player && std::abs(p.x - player->body.position().x) < waitDistance &&
            p.y < player->body.position().y) {
            waiting = false;
            hitFloor = false;
            changeState(WALK);
        }
        return;
    }
    if (hitFloor) {
        // The length is set before the step. For the grey spider 10 units down it is 26; after the
        // step up it is 9 units down, and 9 + 17 matches the hanging reach.
        setThread(kind_.climbReach);
        p.y -= speed_;
        // Steps need not land exactly on startY_, so anything within 2 units snaps to it. With
        // startY_ 100 and speed 1.5, going from 103 to 101.5 ends at 100.
        if (p.y <= startY_ + kHomeSnap) {
            p.y = startY_;
            waiting = true;
            hitFloor = false;
            changeState(STAND);
        }
        body.setPosition(p);
        return;
    }
    setThread(kind_.dropReach);
    // There is no floor test here: the drop goes on until goUp sets hitFloor.
    p.y += speed_;
    body.setPosition(p);
}

void ThreadSpider::takeHit(double X, bool Bomb) {
    const int shotLevel = game.saveFile->shotLevel();
    // An arrow costs shotLevel + 1. With 2 life left, a level 0 arrow leaves 1 and freezes the
    // spider, while a level 1 arrow kills it.
    life_ -= Bomb ? kBombDamage : shotLevel + 1;
    if (life_ > 0) {
        game.playSound("enemyHit");
        count = 0;
        changeState(HURT);
    } else {
        game.playSound("enemyDie");
        if (X > body.position().x) {
            hitDirection_ = -1;
            container.scaleX = -1;
        } else {
            hitDirection_ = 1;
            container.scaleX = 1;
        }
        count = 0;
        changeState(DEATH);
    }
    // Comes last because the burst reads hitDirection_ and the drop depends on the reduced life_.
    spawnParticle();
}

void ThreadSpider::spawnParticle() {
    const PhysicsVec p = body.position();
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y - kBurstRise);
    if (kind_.goblinBurst)
        game.particleManager->spawnGoblinParticle(x, y, hitDirection_);
    else
        game.particleManager->spawnPotParticle(x, y);
    if (life_ > 0) return;
    deathDrop(kind_.heartBound, kind_.bombBound);
}

namespace {

const ThreadSpider::Kind* greyKind() {
    // The values are matched to Kind's fields by position, so a field added or moved there must be
    // added or moved in both tables.
    static const ThreadSpider::Kind kind{"spider",     "spiderStanding",
                                         "spiderHurt", "spiderWalk",
                                         18,           0,
                                         120,          1,
                                         true,         17,
                                         16,           18,
                                         12,           10,
                                         false,        0.15,
                                         0.4};
    return &kind;
}

const ThreadSpider::Kind* greenKind() {
    // The negative addLength leaves the thread as it was until the first update, which sets it to
    // the hanging reach.
    static const ThreadSpider::Kind kind{"greenSpider",
                                         "greenSpiderHurt",
                                         "greenSpiderHurt",
                                         "greenSpiderWalk",
                                         36,
                                         -1,
                                         50,
                                         1.5,
                                         false,
                                         36,
                                         34,
                                         38,
                                         -1,
                                         19,
                                         true,
                                         0.2,
                                         0.6};
    return &kind;
}

} // namespace

Spider::Spider(Game& G) : ThreadSpider(G, *greyKind()) {}
GreenSpider::GreenSpider(Game& G) : ThreadSpider(G, *greenKind()) {}

} // namespace skarnel
