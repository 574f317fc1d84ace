#pragma once
// The dragon guarding the fire-arrow chest (boss 3 of the save record's bossData). It paces
// a short stretch of floor, rises into the air and sinks back, and between moves breathes one
// of five timed patterns of fire shots to its right. Only its head can be hurt; its body
// stops arrows. Its death drops hearts and bomb arrows, places the chest and records the
// defeat.
#include <memory>

#include "code/SaveRecord.hpp"
#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy). Owns its head shape and flight clip besides the
/// base's body, body box and pictures.
class Dragon final : public Enemy {
public:
    // Its own state ids, with the base STAND and HURT.
    static constexpr int WALK = 11;
    static constexpr int FLY = 12;
    static constexpr int SPREAD_ATTACK_1 = 14;
    static constexpr int SPREAD_ATTACK_2 = 15;
    static constexpr int SPREAD_ATTACK_3 = 16;
    static constexpr int UP_ATTACK = 17;
    static constexpr int DOWN_ATTACK = 18;

    static constexpr Boss kBoss = Boss::Dragon; ///< its slot in the save record
    static constexpr int kRewardX = 380;        ///< level x of the fire-arrow chest
    static constexpr int kRewardY = -140;       ///< level y of the fire-arrow chest
    static constexpr int kMaxLife = 20;
    static constexpr int kWalkDistance = 80;     ///< units right of its start x that it paces to
    static constexpr int kFlyHeight = 60;        ///< units a flight rises
    static constexpr double kWakeDistance = 240; ///< units along x that start the fight
    static constexpr int kHurtTime = 12;         ///< a hurt lasts until its count exceeds this

    explicit Dragon(Game& G);
    ~Dragon() override;

    void add(Play& P, int X, int Y) override;
    void remove() override;
    void hitWall() override {}
    void update() override;

    Shape head;         ///< 30 x 30, its only hit shape (enemyShapeCb)
    bool inAir = false; ///< from leaving the ground until it lands again
    bool flyUp = true;  ///< the flight is still rising
    int startX = 0;     ///< world x where it was placed
    int startY = 0;     ///< world y where it was placed

protected:
    void takeHit(double X, bool Bomb) override;
    void changeState(int State) override;
    void attack() override;
    void spawnParticle() override;

private:
    DisplayObject* pictureOf(int State) const;
    void volley(std::initializer_list<double> angles);
    void patternStep();

    std::unique_ptr<FrameAnimation> flyMc;
};

} // namespace skarnel
