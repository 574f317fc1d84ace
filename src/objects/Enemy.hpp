#pragma once
// The base of every enemy: the shared fields, the state pictures and their switch, the
// damage rule, the hurt phase (push-back, then recovery or death), the wake-up of a hidden
// enemy, the attack timing, walking, and turning at walls with a guard. The risers run this
// behaviour as it stands; the other kinds replace `update` and `hitWall`, usually with the
// walker form (walkerHurt, walkerTurn), and draw on the shared pieces: the death drop roll,
// the one-turn-per-contact wall check, the shut-and-open cycle and the bosses' death fade.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Container.hpp"
#include "platform/FrameAnimation.hpp"
#include "platform/Image.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"

namespace skarnel {

class Game;
class Play;

/// Pooled: built once by LevelManager's pool and lent to rooms. Owns its body, shapes,
/// container and pictures; refers to the play screen it is placed in. `hit` and `hitWall`
/// run inside the physics step (the collision handlers call them).
class Enemy : public BodyParent {
public:
    // State ids and the picture the base switch shows for each.
    static constexpr int STAND = 0;        ///< standImage
    static constexpr int ARMOR_STAND = 1;  ///< armorStandImage
    static constexpr int ATTACK = 2;       ///< attackImage
    static constexpr int ARMOR_ATTACK = 3; ///< armorAttackImage
    static constexpr int HURT = 4;         ///< hurtImage
    static constexpr int ARMOR_HURT = 5;   ///< armorHurtImage
    static constexpr int WALK = 6;         ///< walkMc, looping
    static constexpr int ARMOR_WALK = 7;   ///< armorWalkMc, looping
    static constexpr int RISE = 8;         ///< riseMc, played once
    static constexpr int DEATH = 9;        ///< deathImage

    static constexpr int kBombDamage = 3;
    static constexpr int kWallTurnGuard = 3;   ///< frames between two guarded turns
    static constexpr double kDeathBurstX = 18; ///< units along the push of a death burst
    static constexpr double kArmorBurstX = 14; ///< units along the push of an armour burst
    static constexpr double kDropX = 6;        ///< units along the push of a drop
    static constexpr double kBurstRise = 6;    ///< units above the body of bursts and drops

    /// Builds the body (enemyCb, rotation locked), the spare death shape and the hit box of
    /// the given size centred at boxOffset (enemyShapeCb, group 2, mask 1 and 2,
    /// frictionless), attached.
    Enemy(Game& G, double boxWidth, double boxHeight, PhysicsVec boxOffset = {});
    ~Enemy() override;
    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    /// Places the enemy at level coordinates (X, Y) of play screen P and resets it.
    virtual void add(Play& P, int X, int Y);
    /// Takes it out of the room.
    virtual void remove();
    /// The damage rule: a bomb takes 3 life, anything else the save record's shotLevel + 1;
    /// X is the attacker's x. An enemy whose life is already gone ignores further hits.
    void hit(double X, bool Bomb = false);
    /// A wall, an enemy block, a door, another enemy or the player stopped it.
    virtual void hitWall();
    /// One frame.
    virtual void update();

    Body body{BodyType::Dynamic};
    Shape box;
    Shape deathShape{Shape::Box{2, 2}}; ///< spare sensor, attached by nobody here
    Container container;                ///< holds the pictures; the body's graphic
    std::string type;
    bool dead = false;
    bool attacking = false;
    bool walkLeft = true;
    bool waiting = false;
    bool canHit = true;

    // Read access for the room, the handlers and checks.
    int life() const { return life_; }
    int state() const { return state_; }
    int hitDirection() const { return hitDirection_; }
    int hitCount() const { return hitCount_; }
    double speed() const { return speed_; }
    bool armored() const { return armored_; }

protected:
    /// The part of `hit` that subclasses extend: the base rule (damage, sound, facing,
    /// spawnParticle). An override that calls it first then shows its hurt picture.
    virtual void takeHit(double X, bool Bomb);
    /// Swaps the state picture (an empty slot shows nothing) and sets the state.
    virtual void changeState(int State);
    virtual void activate();
    virtual void recover() {}
    virtual void attack() {}
    virtual void resume() {}
    virtual void spawnParticle() {}

    /// Per frame: push away from the shooter, then recover or set dead.
    void hurtPhase();
    /// Per frame of an attack state: attack() at attackWait, resume() after attackRecover.
    void attackTiming();
    /// One walking step of `speed` units.
    void walkStep();
    /// The walker form of update's start: true when the hurt phase ran (hitDirection set).
    bool walkerHurt();
    /// The walker turn: ends a push at once, else turns with no guard.
    void walkerTurn();
    /// Turns about: faces and walks the other way, `speed` units back from what stopped it.
    void turnAbout();
    /// One reaction per wall contact: true on the first wall call of a contact, false while
    /// it lasts. A lasting contact (resting or pressed against a wall, or still touching it
    /// in the step after turning away) reports on every physics step; a call in the same
    /// step as the last one or the step after belongs to the same contact.
    bool wallContactBegins();
    /// One frame of a boss's death: it lies still for `rest` frames (counted in `count`),
    /// then fades by `step` alpha a frame; in the frame after the fade it is set dead, and
    /// the call answers true.
    bool fadeAway(int rest, double step);

    // Pictures: mirrored (drawn facing right, shown facing left), anchored at the
    // horizontal centre and `anchor` units below the vertical centre.
    std::unique_ptr<Image> makeImage(std::string_view texture, double anchor) const;
    std::unique_ptr<FrameAnimation> makeClip(std::string_view prefix, double fps,
                                             double anchor) const;
    /// Puts a picture on top of the container (nothing for none).
    void show(DisplayObject* picture);
    /// Takes a picture off the container (nothing for none or one not shown).
    void hide(DisplayObject* picture);
    /// Restarts a clip at its first frame, puts it on gameClock and shows it.
    void startClip(FrameAnimation* clip);
    /// Takes a clip off gameClock and off the container.
    void stopClip(FrameAnimation* clip);
    /// A state's picture on or off: its clip when it has one (startClip, stopClip), else its
    /// still picture (show, hide).
    void putOn(DisplayObject* picture, FrameAnimation* clip);
    void takeOff(DisplayObject* picture, FrameAnimation* clip);
    /// The cycle of the shooters fixed in place: shut they show a still picture, open the
    /// clip `mc`. Opening restarts the count, sets attacking and plays the clip from its
    /// first frame; shutting ends the attack and puts the still picture back on top.
    void openUp(DisplayObject* still);
    void shutUp(DisplayObject* still);
    /// The body leaves the physics space and the container its layer.
    void leaveRoom();
    /// A uniform number in [0, 1), drawn from the game's random source.
    double random01();
    // ---- Death drops ----
    /// The archer owns a quiver and it is not full (maxBombArrows > 0, bombArrows below it).
    bool quiverOpen() const;
    /// The archer owns a quiver (maxBombArrows > 0).
    bool hasQuiver() const;
    /// A heart or a bomb arrow at world (X, Y), thrown toward Direction (1 right, -1 left).
    void dropHeart(int X, int Y, int Direction);
    void dropBombArrow(int X, int Y, int Direction);
    /// Body x + along·hitDirection and body y − kBurstRise, cut toward zero.
    int burstX(double along) const;
    int burstY() const;
    /// The usual drop on the roll already in `n`: a heart below heartBelow, else a bomb arrow
    /// below bombArrowBelow while the quiver has room, else nothing.
    void dropOnRoll(double heartBelow, double bombArrowBelow, int X, int Y, int Direction);
    /// A fresh roll into `n`, then dropOnRoll thrown from (burstX(kDropX), burstY()) along
    /// the push.
    void deathDrop(double heartBelow, double bombArrowBelow);

    Game& game;
    Play* play = nullptr;

    std::unique_ptr<Image> standImage, armorStandImage, attackImage, armorAttackImage, hurtImage,
        armorHurtImage, deathImage;
    std::unique_ptr<FrameAnimation> walkMc, armorWalkMc, riseMc;
    std::unique_ptr<Image> image;
    std::unique_ptr<FrameAnimation> mc;

    int state_ = STAND;
    int life_ = 0;
    int maxLife = 0;
    bool armored_ = false;
    double speed_ = 0.5;         ///< units per frame
    int pushBackSpeed = 130;     ///< units per second
    int deathTime = 16;          ///< the death push lasts deathTime + 1 frames
    int recoverTime = 16;        ///< the hurt push lasts recoverTime + 1 frames
    int attackWait = 10;         ///< the frame of an attack state in which attack() comes
    int attackRecover = 30;      ///< resume() comes in the frame after this one
    int attackRate = 120;        ///< frames between attacks (subclasses' timers)
    int waitDistance = 220;      ///< units along x that wake a waiting enemy
    int hitDirection_ = 0;       ///< -1 pushed left, 1 pushed right, 0 not hurt
    int hitCount_ = 0;           ///< frames pushed so far
    int hitWallCount = 0;        ///< turn guard, frames
    bool inWallContact_ = false; ///< a wall call came at wallStep_
    std::uint64_t wallStep_ = 0; ///< the physics step of the last wall call
    int count = 0;               ///< general frame counter
    double n = 0;                ///< the last random roll

private:
    DisplayObject* pictureOf(int State) const;
    FrameAnimation* clipOf(int State) const;
    void riseComplete();
};

} // namespace skarnel
