#pragma once
// The dragon stone: six arrow hits break it and end the game without the final boss. The
// archer then stands still for good, and 5 s later the end sequence begins.
#include <memory>

#include "platform/Container.hpp"
#include "platform/FrameAnimation.hpp"
#include "platform/Image.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"

namespace skarnel {

class Game;
class Play;

/// Pooled (2): built once by LevelManager's pool. Owns its body, box and pictures; refers to
/// the play screen it is placed in. `hit` runs inside a physics step; the end call it
/// schedules belongs to that play screen and goes with it.
class DragonStone final : public BodyParent {
public:
    static constexpr int kLife = 6; ///< arrow hits
    static constexpr double kDragonFps = 8;
    static constexpr double kDragonX = 140; ///< units from the stone's centre
    static constexpr double kDragonY = -44;
    static constexpr double kEndDelaySeconds = 5; ///< from the breaking hit, on the global clock
    static constexpr int kBurstStep = 16;         ///< units between the breaking bursts

    explicit DragonStone(Game& G);
    ~DragonStone() override;
    DragonStone(const DragonStone&) = delete;
    DragonStone& operator=(const DragonStone&) = delete;

    /// Level (X, Y); always whole.
    void add(Play& P, int X, int Y);
    /// One arrow hit; the sixth breaks the stone and starts the ending.
    void hit();
    void remove();

    Body body{BodyType::Kinematic};
    Shape box{Shape::Box{36, 76}};
    Container container;
    Image image{nullptr};
    Image stand{nullptr};
    std::unique_ptr<FrameAnimation> dragon;
    int life = kLife;
    /// Never set: the stone leaves only with its room.
    bool dead = false;

private:
    void breakStone(int x, int y);

    Game& game;
    Play* play = nullptr;
};

} // namespace skarnel
