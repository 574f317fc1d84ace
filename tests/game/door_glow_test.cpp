#include <gtest/gtest.h>

#include "PlayTestGame.hpp"
#include "objects/Door.hpp"

namespace skarnel {
namespace {

using testing::PlayTestGame;

TEST(DoorGlow, EveryDoorOfTheRoomGlowsInsideTheRoomAndGivesItsGlowBack) {
    PlayTestGame g(testing::levels(1, testing::room(0, 24, 14, 1, testing::floorRows(24) +
                                                                  "<door x=\"30\" y=\"-50\"/><door x=\"450\" y=\"-50\"/>")));
    ASSERT_TRUE(g.enter(0));
    g.t.ticks(30);
    ASSERT_EQ(g.lm().doorArray.size(), 2u);
    for (Door* door : g.lm().doorArray) {
        ASSERT_NE(door->doorParticle, nullptr);
        EXPECT_GT(door->doorParticle->numParticles(), 0);
        EXPECT_EQ(door->doorParticle->parent(), &g.play->particleContainer);
        const bool left = door->container.x == Door::kLeftWallX;
        EXPECT_EQ(door->doorParticle->emitterX + door->doorParticle->x, left ? 38 : 442);
    }
    Door* first = g.lm().doorArray.front();
    DoorParticle* glow = first->doorParticle;
    g.level().remove();
    EXPECT_EQ(first->doorParticle, nullptr);
    EXPECT_EQ(glow->numParticles(), 0);
    EXPECT_EQ(glow->parent(), nullptr);
}

} // namespace
} // namespace skarnel
