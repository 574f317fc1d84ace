#pragma once
// The playthrough bot's boss fights: one strategy per boss. Each tick the strategy reads the
// boss (its state, position and pace, read only) and names where the archer should stand and
// what he may shoot at; the common part plays every enemy shot and the boss's body forward
// against each thing he could do (stand, walk, jump, draw) and answers with the keys of the
// first one that stays clear of them, shooting when an arrow drawn to some aim meets the
// target.
#include "platform/physics/PhysicsTypes.hpp"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace skarnel {
class Game;
class Enemy;
} // namespace skarnel

namespace skarnel::playthrough {

class Planner;

class BossFights final {
public:
    /// The keys, in the bot's order: left, right, jump, shoot, bomb.
    enum Key { Left, Right, Jump, Shoot, Bomb, KeyCount };

    explicit BossFights(const Planner& planner) : planner_(planner) {}

    /// One tick: true when the room holds a boss (or the dragon stone) that is fought here,
    /// with `keys` set to the keys held for the next tick.
    bool step(Game& game, bool (&keys)[KeyCount]);

    /// A box in world units: centre, half sizes, and its pace in units per tick.
    struct Box final {
        double x = 0, y = 0, hw = 0, hh = 0, vx = 0, vy = 0, g = 0;
    };

private:
    struct Plan final {
        double standX = 0;                      ///< where he should stand
        bool face = false;                      ///< turn toward `faceDir` when standing there
        int faceDir = 0;                        ///< -1 left, 1 right
        std::vector<Box> targets;               ///< what an arrow should meet
        std::vector<Box> blockers;              ///< what stops an arrow harmlessly before it
        std::vector<Box> harm;                  ///< what hurts him on touch, played forward
        bool mayShoot = false;                  ///< an arrow now is welcome
        bool provoke = false;                   ///< draw and let go even when no aim meets
        int provokeLevel = 1;                   ///< the aim of that draw
        std::vector<std::pair<int, Box>> later; ///< shots still to come: (ticks from now, shot)
        int maxLevel = 3;                       ///< the highest aim to draw
        bool bomb = false;                      ///< bomb arrows rather than plain ones
    };

    bool planKnight(Game& game, const Enemy& e, Plan& plan);
    bool planScorpion(Game& game, const Enemy& e, Plan& plan);
    bool planDragon(Game& game, const Enemy& e, Plan& plan);
    bool planWizard(Game& game, const Enemy& e, Plan& plan);

    /// The aim (1 to 3) whose arrow, let go after the draw of that aim, meets a target before
    /// a blocker or a wall; 0 for none.
    int aimMeeting(Game& game, const Plan& plan, int face) const;
    /// The first tick at which he is hurt when he does this: jumps after `jumpAt` ticks (-1:
    /// never), moving `vx` units a tick (on the ground too when `walk`, up to `stopX`); 0
    /// when never.
    int hurtAt(Game& game, const Plan& plan, int jumpAt, double vx, bool walk, int horizon,
               double stopX = NAN) const;
    PhysicsVec paceOf(const void* who, PhysicsVec now);

    const Planner& planner_;
    std::map<const void*, PhysicsVec> seen_;
    std::map<const void*, PhysicsVec> pace_;
    long long tick_ = 0;
    long long lastDraw_ = -1000;
    int hold_ = 0; ///< ticks the shoot (or bomb) button stays down
    bool holdBomb_ = false;
    int airDir_ = 0; ///< the way a jump goes
    bool jumpWasDown_ = false;
    bool airJumped_ = false;
    long long lastDownShot_ = -1000; ///< when the wizard last dropped fire
};

} // namespace skarnel::playthrough
