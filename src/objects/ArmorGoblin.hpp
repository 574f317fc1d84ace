#pragma once
// The armoured goblin: a walker that wears armour while it has more than 2 life, and stops
// every 180 frames to throw an axe.
#include <memory>

#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy).
class ArmorGoblin final : public Enemy {
public:
    static constexpr int kArmorAbove = 2;   ///< the armour is on while life is above this
    static constexpr int kThrowRate = 180;  ///< frames between two throw stances
    static constexpr double kAxeBehind = 8; ///< units behind the centre where an axe leaves
    static constexpr double kAxeAbove = 18; ///< units above the centre
    static constexpr double kWalkFps = 6;
    static constexpr double kAnchor = 3;
    static constexpr double kHurtAnchor = 4;

    explicit ArmorGoblin(Game& G);

    void add(Play& P, int X, int Y) override;
    void remove() override;
    void hitWall() override { walkerTurn(); }
    void update() override;

    bool armourOn() const { return life_ > kArmorAbove; }

protected:
    void takeHit(double X, bool Bomb) override;
    void recover() override;
    void attack() override;
    void resume() override;
    void spawnParticle() override;

private:
    void hideAll();
    FrameAnimation* walkClip() { return armourOn() ? armor.get() : skeleton.get(); }

    std::unique_ptr<Image> armorHurt;
    std::unique_ptr<FrameAnimation> armor;
    std::unique_ptr<FrameAnimation> skeleton;
};

} // namespace skarnel
