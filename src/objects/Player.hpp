#pragma once
// The archer the user steers: his physics body, the body and leg pictures and their
// states, walking and jumps, hold-to-draw shooting, damage, death and the re-entry at the
// last door, and the grants of pickups and chests.
#include <memory>

#include "platform/Container.hpp"
#include "platform/FrameAnimation.hpp"
#include "platform/Image.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"

namespace skarnel {

class Game;
class Play;
class PlayerShot;

/// One per play screen, owned by LevelManager. Owns its body, shapes and pictures; refers
/// to the play screen (whose space and layers hold them while the player is in a room) and
/// to the arrow on the bow (owned by its pool). `hit` and the grants may run inside a
/// physics step; they only change flags, velocities, pictures and the save record.
class Player final : public BodyParent {
public:
    // Body states; 0..3 are the free states, 4..9 the draw states.
    static constexpr int STAND = 0;
    static constexpr int WALK = 1;
    static constexpr int JUMP = 2;
    static constexpr int FALL = 3;
    static constexpr int PULL1 = 4;
    static constexpr int RELEASE1 = 5;
    static constexpr int PULL2 = 6;
    static constexpr int RELEASE2 = 7;
    static constexpr int PULL3 = 8;
    static constexpr int RELEASE3 = 9;
    static constexpr int HURT = 10;
    static constexpr int DEATH = 11;
    // Leg states.
    static constexpr int NO_LEGS = 0;
    static constexpr int STAND_LEGS = 1;
    static constexpr int WALK_LEGS = 2;
    static constexpr int JUMP_LEGS = 3;
    static constexpr int FALL_LEGS = 4;
    // Timers, frames.
    static constexpr int ATTACK_COOLDOWN = 20;
    static constexpr int RELEASE_COOLDOWN = 16;
    static constexpr int DEAD_COOLDOWN = 20;
    static constexpr int PUSH_BACK_COOLDOWN = 12;

    Player(Game& G, Play& P);
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Body body{BodyType::Dynamic};
    Shape box{Shape::Box{24, 28}};
    Shape leftFoot{Shape::Circle{4, {-9, 14}}};
    Shape rightFoot{Shape::Circle{4, {9, 14}}};
    Shape playerBox{Shape::Box{26, 34, {0, 2}}};
    /// The picture; scale x 1 faces right, -1 left.
    Container container;
    bool onGround = false;
    bool dead = false;
    bool noControls = false;
    /// The arrow on the bow while a draw is under way (owned by its pool).
    PlayerShot* arrow = nullptr;

    /// Places the player at an entry point: x from the room's left edge, y from the
    /// stage's bottom (negative upward).
    void add(int StartX, int StartY);
    void setUp();
    /// One unpaused frame, before the room's objects and the physics step.
    void update();
    /// Control is back after a walk-in.
    void playerIn();
    /// The room's intro line, when its room and condition hold (boss rooms while their boss
    /// lives, the new-game spot).
    void sayRoomIntro();
    void hitGround();
    /// Direction -1 pushes the player left, 1 right.
    void hit(int Direction);
    void hitHeart();
    void hitBombArrow();
    void hitHeartContainer();
    void hitQuiverContainer();
    void setAnimation(int State);
    void setLegAnimation(int LegState);
    void remove();
    void destroy();

    int animationState() const { return animationState_; }
    int legAnimationState() const { return legAnimationState_; }
    int facing() const { return container.scaleX < 0 ? -1 : 1; }
    int coolDown() const { return coolDown_; }
    bool falling() const { return falling_; }
    bool doubleJumped() const { return doubleJumped_; }
    int deadCount() const { return deadCount_; }
    /// The picture of the current body state and of the current leg state (null: none).
    const DisplayObject* bodyPicture() const { return bodyPicture(animationState_); }
    const DisplayObject* legPicture() const { return legPicture(legAnimationState_); }

    static constexpr int kRunSpeed = 120;           ///< units/s
    static constexpr int kLowJumpVel = -175;        ///< units/s, without boots
    static constexpr int kJumpVel = -265;           ///< units/s, with boots and the air jump
    static constexpr int kPushBackSpeed = 250;      ///< units/s
    static constexpr int kFallSpeed = 220;          ///< units/s, highest falling speed
    static constexpr int kMaxAttackCooldown = 32;   ///< frames from one draw start to the next
    static constexpr double kLeaveGroundSpeed = 50; ///< units/s downward that ends standing
    /// Resting contacts leave a vertical speed of about 1e-12 units/s: speeds within this
    /// count as 0 in the ground test.
    static constexpr double kStillSpeed = 1e-3; ///< units/s

private:
    static bool freeState(int state) { return state >= STAND && state <= FALL; }
    static bool drawState(int state) { return state >= PULL1 && state <= RELEASE3; }
    DisplayObject* bodyPicture(int state) const;
    DisplayObject* legPicture(int legState) const;
    void enterState(int state);
    void timedStep();
    void steer();
    void jump();
    void drawStart();
    void groundTest();
    void followArrow();
    void deathStep();
    void setFacing(int scaleX) { container.scaleX = scaleX; }
    std::unique_ptr<Image> picture(const char* texture) const;
    std::unique_ptr<FrameAnimation> animation(const char* prefix, double fps) const;

    Game& game;
    Play* play;
    int startX = 0;
    int startY = 0;
    int animationState_ = STAND;
    int legAnimationState_ = STAND_LEGS;
    int coolDown_ = 0;
    int hitDirection = 0;
    bool doubleJumped_ = false;
    bool falling_ = false;
    int attackCooldown = 0;
    int maxAttackCooldown = kMaxAttackCooldown;
    bool fireBombArrow = true;
    int deadCount_ = 0;

    std::unique_ptr<Image> legStand, legJump, legFall;
    std::unique_ptr<FrameAnimation> legWalk;
    std::unique_ptr<Image> bodyStand;
    std::unique_ptr<FrameAnimation> bodyWalk;
    std::unique_ptr<Image> bodyJump, bodyFall, bodyPull1, bodyRelease1, bodyPull2, bodyRelease2,
        bodyPull3, bodyRelease3, hurt, death;
};

} // namespace skarnel
