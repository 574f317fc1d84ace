#pragma once
// The scorpion, the mini-boss that guards a quiver chest: it stays near its home facing
// left, charges left and walks back, raises its tail and fires green shots (three aimed
// ones or two fans of three). Hits never stagger it; its defeat is recorded in the save.
#include <memory>

#include "code/SaveRecord.hpp"
#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy); a pool of one. Its hit box is on the body only
/// while it is placed and alive.
class Scorpion final : public Enemy {
public:
    // Its own state ids (DEATH is the base's 9).
    static constexpr int STAND = 0;
    static constexpr int WALK = 1;
    static constexpr int CHARGE = 2;
    static constexpr int TAIL_UP = 3;
    static constexpr int TAIL_DOWN = 4;
    static constexpr int TRACKING_ATTACK = 5;
    static constexpr int SPREAD_ATTACK = 6;

    static constexpr Boss kBoss = Boss::Scorpion; ///< its slot in the save record
    static constexpr double kStartDistance = 160; ///< units along x that set it off at home
    static constexpr double kWalkDistance = 120;  ///< the same on its way home
    static constexpr int kStandFrames = 240;
    static constexpr int kWalkCalm = 30;     ///< frames of the walk home before it reacts
    static constexpr double kChargeStep = 3; ///< units per frame
    static constexpr double kWalkStep = 2;   ///< units per frame
    static constexpr int kTailFrames = 60;
    static constexpr int kTrackingEnd = 190;
    static constexpr int kSpreadEnd = 90;
    static constexpr int kDeathHold = 90;      ///< frames the death picture holds before the fade
    static constexpr double kFadeStep = 0.005; ///< alpha per frame
    static constexpr int kTailX = 5;           ///< units left of the centre where shots leave
    static constexpr int kTailY = 40;          ///< units above the centre

    explicit Scorpion(Game& G);
    ~Scorpion() override;

    void add(Play& P, int X, int Y) override;
    void remove() override;
    void hitWall() override;
    void update() override;

    int startX = 0;           ///< home x
    int chargeDistance = 180; ///< units left of home a charge goes

protected:
    void changeState(int State) override;
    void takeHit(double X, bool Bomb) override;

private:
    DisplayObject* pictureFor(int State) const;
    FrameAnimation* clipFor(int State) const;
    /// Every state's picture off (SPREAD_ATTACK shares TRACKING_ATTACK's).
    void takeAllOff();
    /// 50/50: the charge or the raised tail.
    void chargeOrTail();
    bool arrowDrawn() const;
    double playerDistance() const;
    void trackingShot();
    void spreadShots();

    std::unique_ptr<FrameAnimation> tailUp, tailDown, runMc;
};

} // namespace skarnel
