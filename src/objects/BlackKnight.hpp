#pragma once
// The black knight guarding the double-jump boots (boss 2 of the save record's bossData):
// a sword fighter that watches the archer draw. A level shot makes it jump over the arrow
// or charge, a raised aim makes it throw a fire shot; it charges into sword range on its
// own, and after a wound it answers with a fire shot, at once or after a jump toward the
// archer. Its death places the boots' chest, records the defeat and drops hearts and bomb
// arrows.
#include <memory>

#include "code/SaveRecord.hpp"
#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy). Owns its death box, its two sword boxes (one for
/// each facing) and its jump, wind-up and down-thrust pictures besides the base's.
class BlackKnight final : public Enemy {
public:
    // Its own state ids besides the base STAND, ATTACK, HURT and DEATH.
    static constexpr int RUN = 10;
    static constexpr int WIND_UP = 12;
    static constexpr int JUMP = 13;
    static constexpr int JUMP_ATTACK = 14;

    static constexpr Boss kBoss = Boss::BlackKnight; ///< its slot in the save record
    static constexpr int kRewardX = 600;             ///< level x of the double-jump chest
    static constexpr int kRewardY = -100;            ///< level y of the double-jump chest
    static constexpr int kMaxLife = 16;
    static constexpr int kStandTime = 20;        ///< frames standing before a charge
    static constexpr double kChargeRange = 160;  ///< units: it charges a closer archer
    static constexpr double kStrikeRange = 30;   ///< units: it strikes a closer archer
    static constexpr double kRunAwayRange = 200; ///< units: a run away ends beyond this
    static constexpr double kDodgeRange = 200; ///< units: a released level shot within it is dodged
    static constexpr double kFireRange = 240;  ///< units: a raised aim within it draws a fire shot
    static constexpr int kDeathRest = 90;      ///< frames lying still before the fade
    static constexpr double kFadeStep = 0.005; ///< alpha per frame of the fade
    static constexpr double kHurtJumpChance =
        0.35; ///< below it a hurt ends in a wind-up, else a jump
    static constexpr double kSwordAhead =
        14; ///< units ahead of the body: the sword box and the fire shot
    static constexpr double kSwordRise = 4; ///< units above the body's centre: the sword box

    explicit BlackKnight(Game& G);
    ~BlackKnight() override;

    void add(Play& P, int X, int Y) override;
    void remove() override;
    void hitWall() override;
    void update() override;

    bool shootFireball = false; ///< the next attack throws a fire shot instead of striking
    bool seesArrow = false;     ///< it has noticed the archer's drawn arrow
    int arrowPosition = 0;      ///< the last aim level it read from that arrow
    bool runAway = false;       ///< a run goes away from the archer
    bool lowJump = false;
    int jumpSpeed = -300, lowJumpSpeed = -260; ///< upward launch, units/s
    int runSpeed = 100, runAwaySpeed = 200, jumpXSpeed = 180, lowJumpXSpeed = 80; ///< units/s

    Shape deathBox;              ///< keeps it on the floor once the hit box is gone
    Shape swordRight, swordLeft; ///< the sword box on either side; out only in a strike
    /// The sword box that is out, or null.
    const Shape* sword() const;

protected:
    void takeHit(double X, bool Bomb) override;
    void changeState(int State) override;

private:
    DisplayObject* pictureOf(int State) const;
    void facePlayer();
    void readDraw();
    double playerX() const;
    double gap() const;
    void setVx(double vx);
    void sheathe();

    std::unique_ptr<Image> jump, windUp, downThrust;
};

} // namespace skarnel
