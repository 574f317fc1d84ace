#pragma once
// The goblins that walk and throw axes: they turn at whatever stops them and every 180
// frames stand to throw an axe over the shoulder; a hit pushes them away from the shooter.
// The goblin and the armoured goblin differ only in their pictures and their deaths.
#include <string_view>

#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy). Its state stays STAND: the kinds show their walk
/// clip, their throw stance or, while pushed, their hurt picture.
class AxeGoblin : public Enemy {
public:
    static constexpr int kThrowRate = 180;  ///< frames between two throw stances
    static constexpr double kAxeBehind = 8; ///< units behind the centre where the axe leaves
    static constexpr double kAxeAbove = 18; ///< units above the centre
    static constexpr double kWalkFps = 6;
    static constexpr double kAnchor = 3;

    void add(Play& P, int X, int Y) override;
    void remove() override;
    /// Ends a push at once, else turns about.
    void hitWall() override { walkerTurn(); }
    void update() override;

    int attackCount() const { return count; }

protected:
    AxeGoblin(Game& G, std::string_view typeName, int life);

    /// Shows the hurt picture over all others.
    void takeHit(double X, bool Bomb) override;
    void attack() override;
    /// Out of the stance: back to the walk clip.
    void resume() override;

    /// The walk clip it shows now.
    virtual FrameAnimation* walkClip() = 0;
    /// Takes every picture of the kind off.
    virtual void hideAll() = 0;
    /// Stops the walk and shows the throw stance.
    virtual void takeStance() = 0;
    /// The picture a hit shows (life already taken).
    virtual DisplayObject* hurtPicture() = 0;
};

} // namespace skarnel
