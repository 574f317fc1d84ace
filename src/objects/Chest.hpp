#pragma once
// A chest that holds one of the archer's upgrades. It opens at the archer's first touch,
// lets its prize rise out of it and records the upgrade in the save record; the record keeps
// it open on every later visit, and touching an open chest finds it empty. HeartContainer,
// QuiverContainer, HighJump, FloatJump and FireArrow are its five kinds.
#include <string_view>

#include "code/SaveRecord.hpp"
#include "platform/Clock.hpp"
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"

namespace skarnel {

class CallbackType;
class Game;
class Play;

/// Pooled (2 per kind): built once by LevelManager's pools. Owns its body, circle, pictures
/// and the prize's rise; refers to the play screen it is placed in. `hit` runs inside a
/// physics step and only changes pictures, tweens, bursts and the save record.
class Chest : public BodyParent {
public:
    static constexpr double kRadius = 10;       ///< units, the sensor circle
    static constexpr double kPrizeStartY = -15; ///< units above the body's centre
    static constexpr double kPrizeEndY = -40;
    static constexpr double kPrizeRiseSeconds = 2; ///< on gameClock, easing out
    static constexpr double kBurstSpread = 12;     ///< units from the centre to each burst

    Chest(const Chest&) = delete;
    Chest& operator=(const Chest&) = delete;

    /// The archer's sensor began to touch the chest: opens it, or finds it empty once.
    void hit();
    void remove();

    Body body{BodyType::Kinematic};
    Shape circle{Shape::Circle{kRadius}};
    Container container;
    Image chest{nullptr};
    /// The prize (the name is the same in every kind); in `container` only while it rises.
    Image heart{nullptr};
    bool opened = false;
    bool dead = false;
    bool chestTouched = false;
    /// The line this chest gave the archer at its last touch, for the talk box (empty: none).
    std::string_view line;

protected:
    Chest(Game& G, const CallbackType& type, const char* prizeTexture);

    /// Places the chest at level (X, Y), closed or open.
    void place(Play& P, int X, int Y, bool closed);
    /// Open picture, the prize's rise, `opened`.
    void showOpen();
    /// Four bursts of a kind around the centre.
    template <class Spawn> void burstAround(Spawn spawn);
    /// The opening of a closed chest, and the empty line of an open one.
    virtual void pay() = 0;
    virtual std::string_view emptyLine() = 0;
    /// The item chests' opening: raises the save field to `level` (never lowers it) and
    /// flushes, opens, shows one book burst and gives the line.
    void payUpgrade(Upgrade upgrade, int level, std::string_view openingLine);
    /// True while the save field stands below `level` (the item chest is still closed).
    bool below(Upgrade upgrade, int level) const;
    /// One of three lines by a uniform draw in [0, 1): below 0.33, below 0.66, else.
    std::string_view pick(std::string_view a, std::string_view b, std::string_view c);

    Game& game;
    Play* play = nullptr;

private:
    void stopRise();
    ClockId rise_ = 0;
};

template <class Spawn> void Chest::burstAround(Spawn spawn) {
    const PhysicsVec p = body.position();
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    const int d = static_cast<int>(kBurstSpread);
    spawn(x + d, y);
    spawn(x - d, y);
    spawn(x, y + d);
    spawn(x, y - d);
}

} // namespace skarnel
