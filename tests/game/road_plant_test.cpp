// The road east (room 1 of the world): its plant keeps the hollow hill's roof. Its seeds fly
// at the roof's height, over the archer on the road below the hill, and meet him on the
// ledge across the gap, where the open sky above leaves him room to jump them.
#include <gtest/gtest.h>

#include "PlayTestGame.hpp"
#include "objects/Goblin.hpp"
#include "objects/Player.hpp"

namespace skarnel {
namespace {

constexpr double kFeet = 18; // units from the archer's body centre to his feet
constexpr int kTwoSpits = 2 * 181 + 60;

struct RoadPlant : ::testing::Test {
    testing::PlayTestGame g{""};
    Player* p = nullptr;

    void SetUp() override {
        SKARNEL_SKIP_WITHOUT_BUILT_LEVELS();
        ASSERT_TRUE(g.enter(1, 360, -98));
        for (int i = 0; i < 60 && g.lm().changing(); ++i)
            g.t.tick();
        p = g.lm().player.get();
        // The goblin's axes are another matter: it goes.
        while (!g.lm().goblinArray.empty())
            g.lm().destroyGoblin(g.lm().goblinArray.back());
        ASSERT_EQ(g.lm().plantArray.size(), 1u);
    }
    /// Stands the archer at level (x, feetY) and lets two of the plant's spits go by; true
    /// when a seed was in flight meanwhile.
    bool standThroughTwoSpits(double x, double feetY) {
        p->body.setPosition({x, g.game().deviceHeight + feetY - kFeet});
        p->body.setVelocity({0, 0});
        bool seeds = false;
        for (int i = 0; i < kTwoSpits; ++i) {
            g.t.tick();
            seeds = seeds || !g.lm().plantShotArray.empty();
        }
        return seeds;
    }
};

TEST_F(RoadPlant, SeedsFlyOverTheRoadUnderTheHill) {
    // West of the hill, under it, and between it and the east door.
    for (const double x : {220.0, 300.0, 380.0, 460.0, 560.0}) {
        const double life = g.game().life;
        EXPECT_TRUE(standThroughTwoSpits(x, -80)) << "x " << x << ": the plant spits";
        EXPECT_EQ(g.game().life, life) << "x " << x << ": a seed came down to the road";
    }
}

TEST_F(RoadPlant, SeedsMeetTheArcherOnTheLedgeAcrossTheGap) {
    const double life = g.game().life;
    standThroughTwoSpits(210, -240);
    EXPECT_LT(g.game().life, life) << "standing still on the ledge, he is hit";
}

} // namespace
} // namespace skarnel
