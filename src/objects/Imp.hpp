#pragma once
// The imps: small flyers that patrol a straight line, across or up and down, at one unit
// per frame and turn back at whatever they touch. A hit freezes one for 13 frames; its
// second point of damage kills it at once. The yellow imp also spits a fireball ahead of it
// every 121 frames.
#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy). Its state stays STAND: it shows its flying clip
/// (`mc`) or, while frozen, its hurt picture (`image`).
class FlyingImp : public Enemy {
public:
    static constexpr int kFreezeTime = 12;   ///< a hit freezes it for kFreezeTime + 1 frames
    static constexpr int kFireRate = 120;    ///< a fireball in the frame after this many
    static constexpr double kFireAhead = 14; ///< units in front of the centre
    static constexpr double kFireRise = 2;   ///< units above the centre
    static constexpr double kFlyFps = 6;     ///< frames per second of the flying clip

    /// The values in which the two kinds differ.
    struct Kind {
        const char* type;
        const char* flyPrefix;
        const char* hurtTexture;
        bool fires;
        bool yellowBurst;
        double heartBound; ///< drop roll below this: a heart
        double bombBound;  ///< else below this: a bomb arrow
    };

    void add(Play& P, int X, int Y) override;
    void remove() override;
    void update() override;
    /// Turns back, at every call.
    void hitWall() override { walkLeft = !walkLeft; }
    /// True patrols across, false up and down.
    void setDirection(bool Horz) { horz = Horz; }

    bool horz = true;
    bool hurt = false;

protected:
    FlyingImp(Game& G, const Kind& kind);
    void takeHit(double X, bool Bomb) override;
    void recover() override;
    void spawnParticle() override;

private:
    Kind kind_;
    PhysicsVec home_; ///< where it was placed: its patrol line runs through here
};

class Imp final : public FlyingImp {
public:
    explicit Imp(Game& G);
};

class YellowImp final : public FlyingImp {
public:
    explicit YellowImp(Game& G);
};

} // namespace skarnel
