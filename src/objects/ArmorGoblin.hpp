#pragma once
// The armoured goblin: an axe thrower (see AxeGoblin) that wears armour while it has more
// than 2 life.
#include <memory>

#include "objects/AxeGoblin.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy).
class ArmorGoblin final : public AxeGoblin {
public:
    static constexpr int kArmorAbove = 2; ///< the armour is on while life is above this
    static constexpr double kHurtAnchor = 4;

    explicit ArmorGoblin(Game& G);

    bool armourOn() const { return life_ > kArmorAbove; }

protected:
    void recover() override;
    void spawnParticle() override;
    FrameAnimation* walkClip() override { return armourOn() ? armor.get() : skeleton.get(); }
    void hideAll() override;
    void takeStance() override;
    DisplayObject* hurtPicture() override {
        return life_ == kArmorAbove + 1 ? armorHurt.get() : image.get();
    }

private:
    std::unique_ptr<Image> armorHurt;
    std::unique_ptr<FrameAnimation> armor;
    std::unique_ptr<FrameAnimation> skeleton;
};

} // namespace skarnel
