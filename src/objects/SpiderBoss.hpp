#pragma once
// The giant spider guarding the high-jump chest (boss 0 of the save record's bossData). It
// hangs at the height where it is placed, moves sideways and spits green shots from a head
// that turns on its body: straight down while it moves, aimed at the archer while it
// tracks, and in a sweep across the room. Hits knock it from one state into another; its
// death places the chest, records the defeat, drops two hearts and lets the body sink and
// fade away.
#include <memory>

#include "code/SaveRecord.hpp"
#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy). Owns its death box and head picture besides the
/// base's body, hit box and pictures.
class SpiderBoss final : public Enemy {
public:
    // Its own state ids (they reuse the values 0 to 3) and the base DEATH.
    static constexpr int MOVE = 0;
    static constexpr int MOVE_ATTACK = 1;
    static constexpr int TRACKING_ATTACK = 2;
    static constexpr int SPREAD_ATTACK = 3;

    static constexpr Boss kBoss = Boss::SpiderBoss; ///< its slot in the save record
    static constexpr int kRewardX = 580;            ///< level x of the high-jump chest
    static constexpr int kRewardY = -100;           ///< level y of the high-jump chest
    static constexpr int kMaxLife = 5;
    static constexpr double kSpeed = 1.5;           ///< units per frame, sideways
    static constexpr double kRotationClick = 0.008; ///< radians per frame of a spread's sweep
    static constexpr double kAimLimit =
        0.7853981633974483;                    ///< radians (45 degrees) either side of down
    static constexpr int kMoveTime = 300;      ///< frames of a move before a new attack
    static constexpr int kMoveShotTime = 60;   ///< frames between the shots of a moving attack
    static constexpr int kTrackShotTime = 120; ///< frames between aimed shots
    static constexpr int kSpreadShotTime = 30; ///< frames between the shots of a spread
    static constexpr int kTrackStart = 60;     ///< count on entering a tracking attack
    static constexpr int kSpreadStart = 28;    ///< count on entering a spread
    static constexpr int kDeathRest = 60;      ///< frames lying still before the fade
    static constexpr double kFadeStep = 0.005; ///< alpha per frame of the fade
    static constexpr double kDeathGravityMass = 0.4;
    static constexpr double kShotAhead = 10;   ///< units ahead of a moving spider
    static constexpr double kBurstSpread = 15; ///< units between its hit bursts

    explicit SpiderBoss(Game& G);
    ~SpiderBoss() override;

    void add(Play& P, int X, int Y) override;
    void remove() override;
    void hitWall() override;
    void update() override;

    /// The head's rotation: 0 straight down, positive toward the spider's left.
    double headRotation() const { return head->rotation; }
    /// The walk animation, shown while it moves.
    const FrameAnimation& walk() const { return *mc; }
    bool leftToRight = false; ///< a spread sweeps the head from down-left toward down-right
    Shape deathBox;           ///< 24 x 30, only against the room's solids; always attached

protected:
    void takeHit(double X, bool Bomb) override;
    void changeState(int State) override;
    void attack() override;

private:
    void step();
    void aimAtPlayer();

    std::unique_ptr<Image> head;
    double hangY_ = 0; ///< world y of its height while it lives
};

} // namespace skarnel
