#pragma once
// The ground enemies that break into a run when the archer is ahead of them and near: they
// walk at 0.5 units per frame and run at 2.5 until a wall, another enemy, an enemy block,
// a door, the archer's touch or a hit ends the run.
#include <memory>
#include <string_view>

#include "objects/Enemy.hpp"

namespace skarnel {

class ParticleManager;

/// Pooled like every enemy (see Enemy).
class Runner : public Enemy {
public:
    static constexpr double kWalkSpeed = 0.5;   ///< units per frame
    static constexpr double kRunSpeed = 2.5;    ///< units per frame
    static constexpr double kRunDistance = 160; ///< units along x that start a run
    static constexpr double kWalkFps = 6;
    static constexpr double kRunFps = 12;
    static constexpr double kAnchor = -1; ///< pictures drawn 1 unit lower

    void add(Play& P, int X, int Y) override;
    void remove() override;
    void hitWall() override;
    void update() override;

    bool running = false;

protected:
    using Burst = void (ParticleManager::*)(int, int, int);
    Runner(Game& G, std::string_view typeName, int life, double boxHeight, std::string_view clip,
           std::string_view hurt, Burst deathBurst);

    void takeHit(double X, bool Bomb) override;
    void recover() override;
    void spawnParticle() override;
    /// The drops of the kind for the roll `n`, at world (X, Y) toward Direction.
    virtual void rollDrops(int X, int Y, int Direction) = 0;

    std::unique_ptr<FrameAnimation> mcRun;

private:
    bool towardPlayer() const;
    double playerX() const;
    Burst deathBurst_;
};

} // namespace skarnel
