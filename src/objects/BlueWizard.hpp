#pragma once
// The blue wizard, the final boss (boss 4 of the save record's bossData): a fallen hero who
// greets the archer, then fights in phases chosen by its remaining life. On the ground it
// reads the archer's drawn arrow to dodge by jumping or to answer with an aimed shot; then it
// leaps and drops fire while gliding toward the archer; at last it stays in the air,
// alternating bombing runs with hovering volleys. Its lethal hit records the defeat, takes
// the controls away, opens its last words, and after it has lain still and faded out the
// end of the game begins.
#include <memory>

#include "code/SaveRecord.hpp"
#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy). Owns its standing box and the pictures of its added
/// states besides the base's body, hit box and pictures.
class BlueWizard final : public Enemy {
public:
    // Its own state ids, with the base STAND, ATTACK, HURT and DEATH.
    static constexpr int FALL = 11;
    static constexpr int WIND_UP = 12;
    static constexpr int JUMP = 13;
    static constexpr int DOWN_ATTACK = 15;
    static constexpr int FLOAT_ATTACK = 17;

    static constexpr Boss kBoss = Boss::BlueWizard; ///< its slot in the save record
    static constexpr int kMaxLife = 39;
    static constexpr int kPhase2Life = 26;        ///< a push-back ending below this starts phase 2
    static constexpr int kPhase3Life = 13;        ///< life below this starts phase 3
    static constexpr double kJumpSpeed = -280;    ///< units per second, up
    static constexpr double kRunSpeed = 80;       ///< units per second
    static constexpr double kBombRunSpeed = 120;  ///< units per second, phase 3's dive
    static constexpr double kGreetDistance = 220; ///< units along x that start the talk
    static constexpr double kCloseDistance = 200; ///< units along x of a ground attack
    static constexpr double kLeapDistance = 100;  ///< units along x that make phase 2 leap
    static constexpr double kHoverNear = 120;     ///< units; phase 3 hovers between this
    static constexpr double kHoverFar = 200;      ///< and this
    static constexpr int kStandTime = 45;         ///< frames in STAND before a ground attack
    static constexpr int kDeathRest = 90;         ///< frames lying still before the fade
    static constexpr double kFadeStep = 0.02;     ///< alpha per frame of the fade

    explicit BlueWizard(Game& G);
    ~BlueWizard() override;

    void add(Play& P, int X, int Y) override;
    void remove() override;
    void hitWall() override;
    void update() override;

    int phase = 0;          ///< 0 waiting, 1 ground fight, 2 leaping bomber, 3 airborne
    bool seesArrow = false; ///< a draw was seen and its release not yet answered
    int arrowPosition = 0;  ///< the aim level (1 to 3) of the drawn arrow, as last recorded
    Shape deathBox;         ///< 16 x 32, only against the room's solids; always attached

protected:
    void takeHit(double X, bool Bomb) override;
    void changeState(int State) override;

private:
    DisplayObject* pictureOf(int State) const;
    void facePlayer();
    void aimedShot();
    void downShot();
    void glide();
    /// The push of a hurt; true on the update it ends (back in STAND).
    bool pushBack();
    double playerDistance() const;
    bool drawing() const;
    void phase0();
    void phase1();
    void phase2();
    void phase3();
    void dying();

    std::unique_ptr<Image> jumpImage, jumpAttack, fallImage, windUp, downThrust;
};

} // namespace skarnel
