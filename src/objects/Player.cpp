/*
 * Turns the controls into the archer's movement, bow shots, hurt and death. A normal update runs
 * the countdown, steering, jump and draw, then the ground test, the fall limit and the arrow's
 * place on the bow; a dead player gets only the death step. Body and legs are separate pictures
 * with separate states, and a body state change passes through enterState, which spawns, moves,
 * launches or drops the arrow. coolDown_ is shared by the draw, the release and the hurt. add and
 * setUp begin a walk-in with noControls set, and playerIn puts him on his feet at its end.
 */
#include "objects/Player.hpp"

#include <algorithm>

#include "code/Game.hpp"
#include "code/SaveRecord.hpp"
#include "objects/Level.hpp"
#include "objects/PlayerShot.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

constexpr double kWalkLegsFps = 12; ///< frames/s
constexpr double kWalkBodyFps = 6;  ///< frames/s
constexpr int kLevelTwoDrawFrames = Player::ATTACK_COOLDOWN;

/// The hand that holds the arrow at each aim level, from the body's centre (x times facing).
struct Hand {
    double x;
    double y;
};
constexpr Hand kHands[] = {{8, -3}, {7, -8}, {4, -12}};
constexpr double kSpawnHandX = 9;  ///< units, times facing
constexpr double kSpawnHandY = -2; ///< units

} // namespace

Player::Player(Game& G, Play& P) : game(G), play(&P) {
    // Breaks the build if ATTACK_COOLDOWN moves from 20: with the button held, level 2 comes 20
    // frames after the draw begins and level 3 after 40.
    static_assert(kLevelTwoDrawFrames == 20);
    CollisionManager& cm = *game.collisionManager;
    body.setRotationLocked(true);
    body.addType(cm.playerBodyCb);
    for (Shape* solid : {&box, &leftFoot, &rightFoot}) {
        solid->setFilter({groups::PLAYER, groups::WORLD});
        // Without friction, running against a wall does not hold him up in the air.
        solid->setMaterial(Material::frictionless());
        body.attach(*solid);
    }
    playerBox.setSensor(true);
    playerBox.addType(cm.playerCb);
    playerBox.setMaterial(Material::frictionless());
    body.attach(playerBox);
    body.setVelocity({0, 0});
    play->space.add(body);

    legStand = picture("archerLegs4");
    legWalk = animation("archerLegs", kWalkLegsFps);
    legJump = picture("archerLegs2");
    legFall = picture("archerLegs3");
    bodyStand = picture("archerWalk1");
    bodyWalk = animation("archerWalk", kWalkBodyFps);
    bodyJump = picture("archerJump");
    bodyFall = picture("archerFall");
    bodyPull1 = picture("archerAttackForward1");
    bodyRelease1 = picture("archerAttackForward2");
    bodyPull2 = picture("archerAttack2Frame1");
    bodyRelease2 = picture("archerAttack2Frame2");
    bodyPull3 = picture("archerAttack3Frame1");
    bodyRelease3 = picture("archerAttack3Frame2");
    hurt = picture("archerHurt");
    death = picture("archerDeath");
    // Set directly, with the matching pictures added by hand, so that setUp's change to WALK finds
    // an old picture to take off.
    animationState_ = STAND;
    legAnimationState_ = STAND_LEGS;
    container.addChild(*legStand);
    container.addChild(*bodyStand);

    body.userData().parent = this;
    body.userData().graphic = &container;
    body.userData().graphicUpdate = &Play::updateGraphics;
    body.setMass(1);
    body.setGravityMass(1);

    setUp();
    // setUp leaves life alone, so a later add does not refill it.
    game.life = 3;
    const PhysicsVec at = body.position();
    container.x = at.x;
    container.y = at.y;
    play->playerContainer.addChild(container);
}

Player::~Player() {
    game.gameClock.remove(*legWalk);
    game.gameClock.remove(*bodyWalk);
}

std::unique_ptr<Image> Player::picture(const char* texture) const {
    auto image = std::make_unique<Image>(game.assets->texture(texture));
    image->smoothing = false;
    // The pivot sits 2 left of and 1 above the middle, (14, 15) for a 32 by 32 picture; animation
    // uses the same offset, which keeps stills and clips aligned when swapped.
    image->pivotX = image->width / 2 - 2;
    image->pivotY = image->height / 2 - 1;
    return image;
}

std::unique_ptr<FrameAnimation> Player::animation(const char* prefix, double fps) const {
    auto anim = std::make_unique<FrameAnimation>(game.assets->textures(prefix), fps);
    anim->smoothing = false;
    anim->pivotX = anim->width / 2 - 2;
    anim->pivotY = anim->height / 2 - 1;
    return anim;
}

DisplayObject* Player::bodyPicture(int state) const {
    switch (state) {
    case STAND:
        return bodyStand.get();
    case WALK:
        return bodyWalk.get();
    case JUMP:
        return bodyJump.get();
    case FALL:
        return bodyFall.get();
    case PULL1:
        return bodyPull1.get();
    case RELEASE1:
        return bodyRelease1.get();
    case PULL2:
        return bodyPull2.get();
    case RELEASE2:
        return bodyRelease2.get();
    case PULL3:
        return bodyPull3.get();
    case RELEASE3:
        return bodyRelease3.get();
    case HURT:
        return hurt.get();
    case DEATH:
        return death.get();
    default:
        return nullptr;
    }
}

// NO_LEGS has no picture and falls to null, which is how the hurt and death pictures are shown
// without legs under them.
DisplayObject* Player::legPicture(int legState) const {
    switch (legState) {
    case STAND_LEGS:
        return legStand.get();
    case WALK_LEGS:
        return legWalk.get();
    case JUMP_LEGS:
        return legJump.get();
    case FALL_LEGS:
        return legFall.get();
    default:
        return nullptr;
    }
}

void Player::add(int StartX, int StartY) {
    startX = StartX;
    // StartY counts from deviceHeight, negative upward: with a height of 300, -40 gives 260.
    startY = game.deviceHeight + StartY;
    body.setPosition({static_cast<double>(startX), static_cast<double>(startY)});
    body.setVelocity({0, 0});
    play->space.add(body);
    if (startX < 100) setFacing(1);
    setUp();
    play->playerContainer.addChild(container);
}

// Resets what must not carry over from the last room or a death. The arrow is only forgotten here,
// not marked dead; attackCooldown starts full, so no wait precedes the first draw.
void Player::setUp() {
    hitDirection = 0;
    onGround = false;
    doubleJumped_ = false;
    dead = false;
    coolDown_ = 0;
    deadCount_ = 0;
    noControls = true;
    falling_ = false;
    attackCooldown = maxAttackCooldown;
    arrow = nullptr;
    body.setPosition({static_cast<double>(startX), static_cast<double>(startY)});
    body.setVelocity({0, 0});
    container.x = startX;
    container.y = startY;
    setAnimation(WALK);
    setLegAnimation(WALK_LEGS);
}

void Player::setAnimation(int State) {
    // Entering the current state again does nothing: the clip does not restart and enterState sets
    // no new countdown, so steer may ask for WALK every frame.
    if (State == animationState_) return;
    if (DisplayObject* old = bodyPicture(animationState_)) old->removeFromParent();
    if (animationState_ == WALK) game.gameClock.remove(*bodyWalk);
    animationState_ = State;
    if (DisplayObject* now = bodyPicture(State)) container.addChild(*now);
    enterState(State);
}

void Player::enterState(int state) {
    const int face = facing();
    switch (state) {
    case WALK:
        bodyWalk->setCurrentFrame(0);
        game.gameClock.add(*bodyWalk, container.lifetime());
        break;
    case PULL1: {
        coolDown_ = ATTACK_COOLDOWN;
        const PhysicsVec at = body.position();
        // fireBombArrow must be settled before PULL1 is entered, as it is passed on here. Facing
        // left at x 100, the arrow appears at 91.
        arrow = game.levelManager->spawnPlayerShot(static_cast<int>(at.x + kSpawnHandX * face),
                                                   static_cast<int>(at.y + kSpawnHandY), face,
                                                   fireBombArrow);
        break;
    }
    case PULL2:
        coolDown_ = ATTACK_COOLDOWN;
        if (arrow) arrow->positionTwo(face);
        break;
    case PULL3:
        coolDown_ = ATTACK_COOLDOWN;
        if (arrow) arrow->positionThree(face);
        break;
    case RELEASE1:
    case RELEASE2:
    case RELEASE3:
        coolDown_ = RELEASE_COOLDOWN;
        if (arrow) arrow->launch();
        arrow = nullptr;
        game.playSound("playerShot2");
        break;
    case HURT:
    case DEATH:
        setLegAnimation(NO_LEGS);
        // A hit during the draw costs the arrow: marked dead, it goes back with the room's
        // finished shots.
        if (arrow) arrow->dead = true;
        arrow = nullptr;
        game.playSound(state == HURT ? "playerHit" : "playerDeath");
        break;
    default:
        break;
    }
}

void Player::setLegAnimation(int LegState) {
    if (LegState == legAnimationState_) return;
    if (DisplayObject* old = legPicture(legAnimationState_)) old->removeFromParent();
    if (legAnimationState_ == WALK_LEGS) game.gameClock.remove(*legWalk);
    if (DisplayObject* now = legPicture(LegState)) container.addChild(*now);
    if (LegState == WALK_LEGS) {
        legWalk->setCurrentFrame(0);
        game.gameClock.add(*legWalk, container.lifetime());
    }
    legAnimationState_ = LegState;
}

void Player::update() {
    if (dead) {
        deathStep();
        return;
    }
    if (attackCooldown < maxAttackCooldown) ++attackCooldown;
    if (!noControls) {
        if (coolDown_ > 0) timedStep();
        // steer would overwrite the push's sideways speed, so the hurt shuts out all input until
        // its countdown ends.
        if (animationState_ != HURT) {
            steer();
            jump();
            drawStart();
        }
    }
    groundTest();
    PhysicsVec v = body.velocity();
    if (legAnimationState_ == JUMP_LEGS && v.y > kStillSpeed) {
        setLegAnimation(FALL_LEGS);
        if (freeState(animationState_)) setAnimation(FALL);
    }
    v = body.velocity();
    if (v.y > kFallSpeed) body.setVelocity({v.x, static_cast<double>(kFallSpeed)});
    followArrow();
}

void Player::timedStep() {
    --coolDown_;
    if (animationState_ == HURT) {
        // The push away from the hitter, in the first frame of the hurt only.
        const PhysicsVec v = body.velocity();
        if (hitDirection == -1) {
            body.setVelocity({-static_cast<double>(kPushBackSpeed), v.y});
            setFacing(1);
        } else if (hitDirection == 1) {
            body.setVelocity({static_cast<double>(kPushBackSpeed), v.y});
            setFacing(-1);
        }
        hitDirection = 0;
        if (coolDown_ == 0) {
            setAnimation(STAND);
            setLegAnimation(STAND_LEGS);
        }
        return;
    }
    ControlManager& c = *game.controlManager;
    const bool buttonHeld = fireBombArrow ? c.b3 : c.b2;
    // Letting go fires at the level already reached: on the very frame PULL1's countdown hits 0 it
    // gives RELEASE1, since this comes before the step up to PULL2.
    if (!buttonHeld) {
        if (animationState_ == PULL1)
            setAnimation(RELEASE1);
        else if (animationState_ == PULL2)
            setAnimation(RELEASE2);
        else if (animationState_ == PULL3)
            setAnimation(RELEASE3);
    }
    if (coolDown_ == 0) {
        switch (animationState_) {
        case PULL1:
            setAnimation(PULL2);
            break;
        case PULL2:
            setAnimation(PULL3);
            break;
        case PULL3:
            // update calls timedStep only while coolDown_ is above 0; at 0 the button's release
            // would go unseen and the arrow would never leave.
            coolDown_ = 1;
            break; // level 3 holds while the button does
        case RELEASE1:
        case RELEASE2:
        case RELEASE3:
            setAnimation(STAND);
            break;
        default:
            break;
        }
    }
}

void Player::steer() {
    ControlManager& c = *game.controlManager;
    const bool left = c.dLeft || c.ljX < 0;
    const bool right = c.dRight || c.ljX > 0;
    const double vy = body.velocity().y;
    const bool free = freeState(animationState_);
    if (left && right) {
        body.setVelocity({0, vy});
        setLegAnimation(STAND_LEGS);
    } else if (left || right) {
        // In a state that is not free, the facing and body picture are kept while legs and speed
        // still follow the controls.
        if (free) setFacing(left ? -1 : 1);
        if (onGround) {
            setLegAnimation(WALK_LEGS);
            if (free) setAnimation(WALK);
        }
        body.setVelocity({left ? -static_cast<double>(kRunSpeed) : kRunSpeed, vy});
    } else {
        body.setVelocity({0, vy});
        if (onGround) {
            setLegAnimation(STAND_LEGS);
            if (free) setAnimation(STAND);
        }
    }
}

// Jump level 0 gives the low jump and any other level the full one; level 2 also allows one jump
// in the air, which walking off an edge leaves unused.
void Player::jump() {
    ControlManager& c = *game.controlManager;
    // Reading the tap uses it up, so a press in the air with no second jump left is not kept for
    // the landing.
    if (!c.takeJumpTap()) return;
    const double vx = body.velocity().x;
    if (onGround) {
        game.playSound("jump");
        onGround = false;
        falling_ = false;
        body.setVelocity(
            {vx, static_cast<double>(game.saveFile->jumpLevel() == 0 ? kLowJumpVel : kJumpVel)});
    } else if (game.saveFile->jumpLevel() == 2 && !doubleJumped_) {
        game.playSound("jump");
        doubleJumped_ = true;
        // Cleared so that groundTest waits for this new rise to end before it looks for a landing;
        // the jump replaces the falling speed rather than adding to it.
        falling_ = false;
        body.setVelocity({vx, static_cast<double>(kJumpVel)});
    } else {
        return; // the tap is spent
    }
    setLegAnimation(JUMP_LEGS);
    if (freeState(animationState_)) setAnimation(JUMP);
}

void Player::drawStart() {
    // Tested before the taps are read, so a press made too early is not used up here.
    if (attackCooldown < maxAttackCooldown || !freeState(animationState_)) return;
    ControlManager& c = *game.controlManager;
    if (c.takeShootTap()) {
        fireBombArrow = false;
        setAnimation(PULL1);
        attackCooldown = 0;
    } else if (c.takeBombTap()) {
        if (game.saveFile->bombArrows() < 1) {
            fireBombArrow = false;
            return;
        }
        fireBombArrow = true;
        setAnimation(PULL1);
        attackCooldown = 0;
    }
}

// Judges the ground from the vertical speed alone. In the air it first waits for the rise to end
// (vy at least -kStillSpeed), then on a later frame for the fall to stop (vy at most kStillSpeed).
// Gravity must take him past kStillSpeed in the frame between, or the top of a jump would count as
// a landing.
void Player::groundTest() {
    const double vy = body.velocity().y;
    if (onGround) {
        if (vy > kLeaveGroundSpeed) {
            onGround = false;
            if (animationState_ != HURT) {
                setLegAnimation(FALL_LEGS);
                if (freeState(animationState_)) setAnimation(FALL);
            }
        }
    } else if (!falling_) {
        if (vy >= -kStillSpeed) falling_ = true;
    } else if (vy <= kStillSpeed) {
        falling_ = false;
        hitGround();
    }
}

void Player::hitGround() {
    // Landings in a walk-in do not count; playerIn sets onGround itself.
    if (onGround || noControls) return;
    onGround = true;
    doubleJumped_ = false;
    if (animationState_ != HURT && animationState_ != DEATH) setLegAnimation(STAND_LEGS);
}

void Player::followArrow() {
    if (arrow == nullptr || !arrow->onBow) return;
    // The clamp keeps the index within the three hands. At level 2, facing left from (100, 50),
    // the arrow sits at (93, 42).
    const int level = std::clamp(arrow->position, 1, 3);
    const Hand& hand = kHands[level - 1];
    const PhysicsVec at = body.position();
    arrow->body.setPosition({at.x + hand.x * facing(), at.y + hand.y});
}

void Player::deathStep() {
    const PhysicsVec v = body.velocity();
    body.setVelocity({0, v.y});
    ++deadCount_;
    // Equality, not at least, because the count goes on rising: the room change is asked for once
    // per death.
    if (deadCount_ == DEAD_COOLDOWN) {
        game.levelManager->changeLevel(game.saveFile->levelNumber(), game.saveFile->lastDoorX(),
                                       game.saveFile->lastDoorY(), true);
    }
}

void Player::playerIn() {
    attackCooldown = maxAttackCooldown;
    onGround = true;
    doubleJumped_ = false;
    // A hurt that began during the walk-in ends here, with nothing of it left to count.
    coolDown_ = 0;
    hitDirection = 0;
    setAnimation(STAND);
    setLegAnimation(STAND_LEGS);
    sayRoomIntro();
}

void Player::sayRoomIntro() {
    // The first row whose room and condition hold speaks, at every walk-in that meets it.
    struct Intro {
        int room;
        int boss; ///< the boss (as its slot) that must still be unbeaten; -1: the new-game spot
                  ///< instead
        int type;
        const char* text;
        int type2;
        const char* text2;
    };
    static constexpr Intro kIntros[] = {
        {0, -1, 0, "Evil stirs in the mines.", 0, nullptr},
        {23, 0, 0, "My arrows will destroy this demon spider.", 0, nullptr},
        {42, 1, 0, "This creature blocks my way to the chest.", 0, nullptr},
        {13, 2, 1, "Hahaha, no archer can destroy me!", 0, "I wouldn't be so sure."},
        {36, 3, 2, "You there in Green!\nSTAND BACK!", 2,
         "I am cursed to defend this treasure, I will not hold back."},
    };
    LevelManager& lm = *game.levelManager;
    if (!lm.level) return;
    const SaveRecord& save = *game.saveFile;
    for (const Intro& intro : kIntros) {
        if (intro.room != lm.level->levelNumber) continue;
        const bool holds = intro.boss < 0 ? save.lastDoorX() == kNewGameDoorX
                                          : !save.bossBeaten(static_cast<Boss>(intro.boss));
        if (!holds) continue;
        // A null text2 must become nullopt, since a std::string cannot be built from a null
        // pointer.
        lm.openTalkText(intro.type, intro.text, intro.type2,
                        intro.text2 ? std::optional<std::string>(intro.text2) : std::nullopt);
        return;
    }
}

// Takes one life, and none once he is dead or the ending runs. The push waits for timedStep, which
// reads hitDirection; Direction 1 sends him right, facing left. A further hit while hurt also
// costs a life and restarts the countdown, though setAnimation returns early and its sound is not
// repeated.
void Player::hit(int Direction) {
    if (dead || game.life <= 0 || game.levelManager->ending) return;
    game.life -= 1;
    if (game.life == 1) game.playSound("warning");
    if (game.life > 0) {
        setAnimation(HURT);
        setFacing(-Direction);
        coolDown_ = PUSH_BACK_COOLDOWN;
        hitDirection = Direction;
    } else {
        setAnimation(DEATH);
        dead = true;
    }
}

void Player::hitHeart() {
    if (dead) return;
    game.playSound("smallHeart");
    if (game.life < game.saveFile->playerLife()) game.life += 1;
}

void Player::hitBombArrow() {
    if (dead) return;
    game.playSound("smallHeart");
    const int stock = game.saveFile->bombArrows();
    // Reaches storage with the next flush.
    if (stock < game.saveFile->maxBombArrows()) game.saveFile->setBombArrows(stock + 1);
}

void Player::hitHeartContainer() {
    if (dead) return;
    game.playSound("heartChest");
    SaveRecord& save = *game.saveFile;
    // Capacity is held to 3 through 6. With 2 pieces saved and capacity 3, it becomes 4, the
    // pieces go to 0 and life fills to 4; with another count life just fills to the present
    // capacity.
    int capacity = std::clamp(game.saveFile->playerLife(), 3, 6);
    if (game.saveFile->heartPieces() == 2) {
        if (capacity < 6) ++capacity;
        save.setPlayerLife(capacity);
        save.setHeartPieces(0);
    }
    if (game.life < capacity) game.life = capacity;
    save.flush();
}

void Player::hitQuiverContainer() {
    if (dead) return;
    game.playSound("shardChest");
    SaveRecord& save = *game.saveFile;
    const int capacity = save.maxBombArrows() + 5;
    save.setMaxBombArrows(capacity);
    save.setBombArrows(capacity);
    save.flush();
}

void Player::remove() {
    container.removeFromParent();
    if (Space* space = body.space()) space->remove(body);
}

// Empties the container, whose pictures belong to the player's own pointers, and stops both clips.
// The body stays in its space unless remove ran first.
void Player::destroy() {
    container.removeFromParent();
    container.removeChildren();
    game.gameClock.remove(*legWalk);
    game.gameClock.remove(*bodyWalk);
}

} // namespace skarnel
