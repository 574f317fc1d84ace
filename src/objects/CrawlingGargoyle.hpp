#pragma once
// The crawling gargoyle: crawls fast along the ground; a hit makes it take off, climb
// slowly while it fires three aimed fire shots, sink back and crawl on.
#include <memory>

#include "objects/Enemy.hpp"

namespace skarnel {

/// Pooled like every enemy (see Enemy).
class CrawlingGargoyle final : public Enemy {
public:
    static constexpr double kAnchor = 6; ///< pictures drawn this many units higher
    static constexpr double kFps = 6;
    static constexpr double kCrawlFactor = 1.5; ///< crawl step = speed × this
    static constexpr int kShotEvery = 60;       ///< frames of climb between two shots
    static constexpr int kClimbFrames = 180;    ///< the descent starts once the climb passes this
    static constexpr int kMouthX = 36;          ///< units ahead of the centre where a shot leaves
    static constexpr int kMouthY = 10;          ///< units above the centre
    static constexpr double kAimX = 34;         ///< units ahead of the centre the aim is taken from
    static constexpr double kAimY = 16;         ///< units above the centre
    static constexpr int kSideBurst = 20;       ///< units between the three death bursts
    static constexpr int kHeartRise = 10; ///< units up: the heart dropped with two bomb arrows

    explicit CrawlingGargoyle(Game& G);
    ~CrawlingGargoyle() override;

    void add(Play& P, int X, int Y) override;
    void remove() override;
    /// Always turns: it has no push to end.
    void hitWall() override;
    void update() override;

    bool flying = false;
    bool flyingDown = false;

protected:
    /// Its own rule: turns toward the shooter, takes the damage, is dead at once at no life
    /// left, bursts and takes off when crawling.
    void takeHit(double X, bool Bomb) override;
    void spawnParticle() override;

private:
    void shoot();

    std::unique_ptr<FrameAnimation> fly;
};

} // namespace skarnel
