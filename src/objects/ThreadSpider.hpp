#pragma once
// The thread spiders: they hang on a thread from the ceiling, drop straight down on an
// archer passing below, and once they land on anything climb back to their hanging point.
// A hit freezes them for a moment; the lethal one leaves a burst and may drop a pickup.
// The grey and the green spider share this behaviour and differ only in their values.
#include <memory>

#include "objects/Enemy.hpp"
#include "platform/Quad.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy). Owns its thread picture. `waiting` means hanging
/// at the hanging point; `hitFloor` means landed and climbing back.
class ThreadSpider : public Enemy {
public:
    static constexpr int kFreezeTime = 19; ///< a hit freezes it for kFreezeTime + 1 frames
    static constexpr double kHomeSnap =
        2;                                ///< units: this close to the hanging point it hangs again
    static constexpr double kWalkFps = 6; ///< frames per second of the walk clip

    void add(Play& P, int X, int Y) override;
    void update() override;
    void hitWall() override {}
    /// Landed on something below it: climb back from here.
    void goUp();

    bool hitFloor = false;
    /// World y of the hanging point.
    double startY() const { return startY_; }
    /// The thread's drawn length, units upward from the spider's centre.
    double threadLength() const { return -thread.scaleY; }

    /// The values in which the two kinds differ.
    struct Kind {
        const char* type;
        const char* standTexture;
        const char* hurtTexture;
        const char* walkPrefix;
        double pivotY;     ///< units from the picture's top to the body centre
        double threadX;    ///< units, in the container
        int waitDistance;  ///< units along x that start the drop
        double speed;      ///< units per frame, dropping and climbing
        bool speedFromAdd; ///< `add` resets the speed (else it stays as built)
        double hangReach;  ///< thread units above the hanging point while hanging
        double climbReach; ///< the same while climbing (set before the step up)
        double dropReach;  ///< the same while dropping (set before the step down)
        double addLength;  ///< thread length set by `add`; below 0: left as it is
        int deathFrames;   ///< DEATH lasts deathFrames + 1 frames
        bool goblinBurst;  ///< the hit burst: the goblin burst, else the pot burst
        double heartBound; ///< drop roll below this: a heart
        double bombBound;  ///< else below this: a bomb arrow
    };

protected:
    ThreadSpider(Game& G, const Kind& kind);

    void takeHit(double X, bool Bomb) override;
    void recover() override {}
    void spawnParticle() override;

private:
    /// The thread from the centre to `reach` units above the hanging point.
    void setThread(double reach);
    std::unique_ptr<Image> picture(const char* texture) const;

    Kind kind_;
    Quad thread{1, 1, 0xFFFFFF};
    double startY_ = 0;
};

/// The grey thread spider: drops on an archer within 120 units.
class Spider final : public ThreadSpider {
public:
    explicit Spider(Game& G);
};

/// The green thread spider: drops on an archer within 50 units, faster.
class GreenSpider final : public ThreadSpider {
public:
    explicit GreenSpider(Game& G);
};

} // namespace skarnel
