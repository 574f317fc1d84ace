// The dragon and the final boss in their rooms of the real world: the gate that keeps a
// beaten boss away, the lethal hit that happens once and is saved at once, and a picture of
// each in its room.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "PlayTestGame.hpp"
#include "code/SaveRecord.hpp"
#include "objects/BombArrow.hpp"
#include "objects/Enemies.hpp"
#include "objects/FireArrow.hpp"
#include "objects/Heart.hpp"
#include "objects/Player.hpp"
#include "platform/Renderer.hpp"
#include "support/SaveSlots.hpp"

namespace skarnel {
namespace {

using namespace testing;

constexpr int kDragonRoom = 36;

/// Renders the stage with the view on world x `atX` and saves it as screens/`name`.png.
bool screenshot(PlayTestGame& g, double atX, const std::string& name) {
    g.play->world.x = -(atX - 240);
    Renderer renderer(g.canvas.renderer());
    renderer.render(g.t.stage);
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    return g.canvas.savePng((out / (name + ".png")).string());
}

/// True when a pixel of the colour (r, g, b) shows within `reach` units of world (x, y).
bool colourNear(PlayTestGame& g, PhysicsVec at, int reach, unsigned r, unsigned gr, unsigned b) {
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const SoftwareCanvas::Pixel p =
                g.canvas.pixel(static_cast<int>(at.x + dx + g.play->world.x),
                               static_cast<int>(at.y + dy + g.play->world.y));
            if (p.r == r && p.g == gr && p.b == b) return true;
        }
    }
    return false;
}

struct DragonRoom : ::testing::Test {
    PlayTestGame g{""}; // the built world
    void SetUp() override {
        SKARNEL_SKIP_WITHOUT_BUILT_LEVELS();
        ASSERT_TRUE(g.t.load());
        setBossSlots(*g.game().saveFile, {0, 0, 0, 0, 0});
        g.game().saveFile->setShotLevel(0);
        ASSERT_TRUE(g.enter(kDragonRoom, 40, -100));
        ASSERT_EQ(g.lm().dragonArray.size(), 1u);
    }
    Dragon& dragon() { return *g.lm().dragonArray.at(0); }
};

TEST_F(DragonRoom, ItHoldsItsRoomUntilBeatenAndThenTheFireArrowChestStandsThereInstead) {
    EXPECT_TRUE(g.lm().fireArrowArray.empty());
    setBossSlots(*g.game().saveFile, {0, 0, 0, 1, 0});
    g.lm().changeLevel(kDragonRoom, 40, -100);
    for (int i = 0; i < 300 && g.lm().changing(); ++i)
        g.t.tick();
    ASSERT_FALSE(g.lm().changing());
    EXPECT_TRUE(g.lm().dragonArray.empty());
    EXPECT_EQ(g.lm().pool<Dragon>().available(), 2u) << "no dragon was lent";
    ASSERT_EQ(g.lm().fireArrowArray.size(), 1u);
    EXPECT_EQ(g.lm().fireArrowArray[0]->body.position().x, Dragon::kRewardX);
    EXPECT_EQ(g.lm().fireArrowArray[0]->body.position().y,
              g.game().deviceHeight + Dragon::kRewardY);
}

TEST_F(DragonRoom, TwentyArrowsKillItOnceWithItsDropsTheChestAndTheDefeatSaved) {
    Dragon& d = dragon();
    const std::size_t hearts = g.lm().heartArray.size(), bombs = g.lm().bombArrowArray.size();
    for (int i = 0; i < 19; ++i)
        d.hit(0);
    EXPECT_EQ(d.life(), 1);
    EXPECT_EQ(d.state(), Enemy::HURT);
    EXPECT_FALSE(d.dead);
    EXPECT_TRUE(g.lm().fireArrowArray.empty());

    d.hit(0); // the twentieth arrow
    EXPECT_TRUE(d.dead);
    EXPECT_EQ(g.lm().fireArrowArray.size(), 1u);
    EXPECT_EQ(g.lm().heartArray.size(), hearts + 2);
    EXPECT_EQ(g.lm().bombArrowArray.size(), bombs + 4);
    EXPECT_EQ(bossSlots(*g.game().saveFile), (std::vector<int>{0, 0, 0, 1, 0}));
    const SaveRecord disk(kSaveName, g.t.platform.saveFolder);
    EXPECT_EQ(bossSlots(disk), (std::vector<int>{0, 0, 0, 1, 0})) << "flushed";
    d.hit(0, true); // nothing more comes of a further blast
    EXPECT_EQ(g.lm().fireArrowArray.size(), 1u);
    EXPECT_EQ(g.lm().bombArrowArray.size(), bombs + 4);

    g.t.tick();
    EXPECT_TRUE(g.lm().dragonArray.empty()) << "returned on the next frame";
    EXPECT_EQ(g.lm().fireArrowArray.size(), 1u) << "the chest stays";
}

TEST_F(DragonRoom, AHitWhileItStandsStartsTheFightAndAHitDuringAPatternAbandonsIt) {
    g.game().random.forceRolls(0.1); // the first spread, then a walk
    Dragon& d = dragon();
    d.hit(0);
    ASSERT_EQ(d.state(), Enemy::HURT);
    for (int i = 0; i < 12; ++i)
        g.t.tick();
    EXPECT_EQ(d.state(), Enemy::HURT);
    g.t.tick(); // the 13th update
    EXPECT_EQ(d.state(), Dragon::WALK);
    // Walking right it paces 80 units and fires a pattern at the end of its stretch.
    int frames = 0;
    while (d.state() == Dragon::WALK && frames < 200) {
        g.t.tick();
        ++frames;
    }
    EXPECT_EQ(d.state(), Dragon::SPREAD_ATTACK_1);
    EXPECT_NEAR(d.body.position().x, d.startX + Dragon::kWalkDistance, 1);
    const std::size_t before = g.lm().dragonShotArray.size();
    for (int i = 0; i < 10; ++i)
        g.t.tick();
    EXPECT_EQ(g.lm().dragonShotArray.size(), before + 3) << "three shots at count 10";
    d.hit(0);
    for (int i = 0; i < 13; ++i)
        g.t.tick();
    g.game().random.forceRolls(std::nullopt);
    EXPECT_EQ(d.state(), Dragon::WALK) << "the pattern was abandoned";
}

TEST_F(DragonRoom, SlainInTheMiddleOfAPatternItFiresNoLastVolley) {
    g.game().random.forceRolls(0.1); // the first spread, then a walk
    Dragon& d = dragon();
    d.hit(0);
    for (int i = 0; i < 13; ++i)
        g.t.tick();
    for (int i = 0; i < 200 && d.state() != Dragon::SPREAD_ATTACK_1; ++i)
        g.t.tick();
    g.game().random.forceRolls(std::nullopt);
    ASSERT_EQ(d.state(), Dragon::SPREAD_ATTACK_1);
    for (int i = 0; i < 9; ++i)
        g.t.tick(); // its first volley is due on the next update
    const std::size_t shots = g.lm().dragonShotArray.size();
    g.game().saveFile->setShotLevel(100); // one arrow takes all its life
    d.hit(0);
    ASSERT_TRUE(d.dead);
    g.t.tick();
    EXPECT_TRUE(g.lm().dragonArray.empty());
    EXPECT_EQ(g.lm().dragonShotArray.size(), shots) << "no volley after the lethal hit";
}

TEST_F(DragonRoom, AScreenshotOfTheDragonInItsTreasury) {
    g.game().random.forceRolls(0.9);
    dragon().hit(0); // it takes to the air
    for (int i = 0; i < 40; ++i)
        g.t.tick();
    g.game().random.forceRolls(std::nullopt);
    ASSERT_EQ(g.lm().dragonArray.size(), 1u);
    const PhysicsVec at = dragon().body.position();
    EXPECT_TRUE(screenshot(g, at.x, "dragon"));
    // The red of its hide shows over its body.
    EXPECT_TRUE(colourNear(g, at, 20, 0xac, 0x32, 0x32));
}

constexpr int kWizardRoom = 43;
constexpr int kDoorY = -175; ///< level y of the throne room's door, on its floor

struct WizardRoom : ::testing::Test {
    PlayTestGame g{""}; // the built world
    void SetUp() override {
        SKARNEL_SKIP_WITHOUT_BUILT_LEVELS();
        ASSERT_TRUE(g.t.load());
        setBossSlots(*g.game().saveFile, {0, 0, 0, 0, 0});
        g.game().saveFile->setShotLevel(0);
    }
    /// Enters the throne room by its door, the archer at door x `doorX`.
    void enter(int doorX) {
        ASSERT_TRUE(g.enter(kWizardRoom, doorX, kDoorY));
        for (int i = 0; i < 300 && g.lm().changing(); ++i)
            g.t.tick(); // the walk-in
        ASSERT_EQ(g.lm().blueWizardArray.size(), 1u);
    }
    BlueWizard& wizard() { return *g.lm().blueWizardArray.at(0); }
    Player& player() { return *g.lm().player; }
    void talkThrough() {
        pageThroughTalk(*g.play, *g.game().controlManager, [this] { g.t.tick(); });
    }
};

TEST_F(WizardRoom, ABeatenWizardNeverComesBackAndLeavesNoReward) {
    setBossSlots(*g.game().saveFile, {0, 0, 0, 0, 1});
    ASSERT_TRUE(g.enter(kWizardRoom, 470, kDoorY));
    EXPECT_TRUE(g.lm().blueWizardArray.empty());
    EXPECT_EQ(g.lm().pool<BlueWizard>().available(), 2u);
    EXPECT_TRUE(g.lm().fireArrowArray.empty());
    EXPECT_FALSE(g.play->talkTextOpen);
}

TEST_F(WizardRoom, ItGreetsTheArcherOnceHeComesNearAndTheFightStartsInPhaseOne) {
    enter(40); // 260 units away: it waits
    BlueWizard& w = wizard();
    for (int i = 0; i < 10; ++i)
        g.t.tick();
    EXPECT_EQ(w.phase, 0);
    EXPECT_FALSE(g.play->talkTextOpen);
    player().body.setPosition({w.body.position().x - 210, player().body.position().y});
    g.t.tick();
    EXPECT_EQ(w.phase, 1);
    EXPECT_TRUE(g.play->talkTextOpen);
    EXPECT_EQ(w.state(), Enemy::STAND);
}

TEST_F(WizardRoom, ShotBeforeItSpeaksItIsPushedBackEightUpdatesAndTheArcherSpeaksInstead) {
    enter(40);
    BlueWizard& w = wizard();
    player().body.setPosition({w.body.position().x + 260, player().body.position().y}); // far off
    w.hit(w.body.position().x + 260);
    ASSERT_EQ(w.state(), Enemy::HURT);
    EXPECT_FALSE(w.walkLeft) << "it turned to the shooter";
    for (int i = 0; i < 8; ++i)
        g.t.tick();
    EXPECT_EQ(w.state(), Enemy::HURT);
    EXPECT_FALSE(g.play->talkTextOpen);
    g.t.tick(); // the ninth update ends the push
    EXPECT_EQ(w.state(), Enemy::STAND);
    EXPECT_EQ(w.phase, 1);
    EXPECT_TRUE(g.play->talkTextOpen) << "the archer's line";
}

TEST_F(WizardRoom, TheLethalHitSavesTheDefeatOnceAndTheEndOfTheGameStartsOnceAfterTheFade) {
    enter(470);
    g.t.tick();
    talkThrough(); // the greeting
    BlueWizard& w = wizard();
    for (int i = 0; i < 12; ++i)
        w.hit(0, true);
    EXPECT_EQ(w.life(), 3);
    EXPECT_NE(w.state(), Enemy::DEATH);
    w.hit(0, true); // the thirteenth blast
    EXPECT_EQ(w.state(), Enemy::DEATH);
    EXPECT_TRUE(player().noControls);
    EXPECT_TRUE(g.lm().ending);
    EXPECT_EQ(bossSlots(*g.game().saveFile), (std::vector<int>{0, 0, 0, 0, 1}));
    const SaveRecord disk(kSaveName, g.t.platform.saveFolder);
    EXPECT_EQ(bossSlots(disk), (std::vector<int>{0, 0, 0, 0, 1})) << "flushed";
    w.hit(0, true); // nothing reaches it now
    EXPECT_EQ(w.life(), 0);
    EXPECT_EQ(w.state(), Enemy::DEATH);

    g.t.tick();
    ASSERT_TRUE(g.play->talkTextOpen) << "its last words";
    talkThrough();
    ASSERT_EQ(g.lm().blueWizardArray.size(), 1u);
    // It lies still 90 updates and fades for 50; the end starts on the next one.
    int updates = 0;
    while (!g.lm().blueWizardArray.empty() && updates < 400) {
        EXPECT_FALSE(g.lm().endSequenceStarted());
        g.t.tick();
        ++updates;
    }
    EXPECT_TRUE(g.lm().blueWizardArray.empty());
    EXPECT_TRUE(g.lm().endSequenceStarted());
    EXPECT_GE(updates, 141);
    EXPECT_LE(updates, 143); // the tick that pages the box out may already have run one
}

TEST_F(WizardRoom, BelowThirteenLifeItTakesToTheAirAndBombsTheArcher) {
    enter(470);
    talkThrough(); // the greeting
    BlueWizard& w = wizard();
    for (int i = 0; i < 9; ++i)
        w.hit(0, true); // 39 - 27 = 12
    ASSERT_EQ(w.life(), 12);
    std::vector<int> seen;
    for (int i = 0; i < 200; ++i) {
        g.t.tick();
        if (seen.empty() || seen.back() != w.state()) seen.push_back(w.state());
    }
    EXPECT_EQ(w.phase, 3);
    // Pushed back, it lands, leaps from the ground and dives at the archer.
    const auto at = [&](int state) {
        return std::find(seen.begin(), seen.end(), state) - seen.begin();
    };
    EXPECT_LT(at(Enemy::STAND), at(BlueWizard::JUMP));
    EXPECT_LT(at(BlueWizard::JUMP), at(BlueWizard::DOWN_ATTACK));
    EXPECT_LT(at(BlueWizard::DOWN_ATTACK), static_cast<long>(seen.size()));
}

TEST_F(WizardRoom, AScreenshotOfTheWizardInItsThroneRoom) {
    enter(470);
    g.t.tick();
    talkThrough();
    for (int i = 0; i < 50; ++i)
        g.t.tick(); // its ground attack comes
    ASSERT_EQ(g.lm().blueWizardArray.size(), 1u);
    const PhysicsVec at = wizard().body.position();
    EXPECT_TRUE(screenshot(g, at.x, "blueWizard"));
    // The blue of its hood shows over its body.
    EXPECT_TRUE(colourNear(g, at, 20, 0x5b, 0x6e, 0xe1));
}

TEST(WizardAtAWall, StandingAgainstAWallItStillFiresEvery82Updates) {
    // A room of its own: a floor, a wall on either side, the wizard against the left one.
    std::string rows = floorRows(24);
    for (int r = 1; r < 14; ++r)
        rows += blockRow(0, r) + blockRow(23, r);
    rows += "<enemy type=\"blueWizard\" x=\"28\" y=\"-38\"/>";
    PlayTestGame g(levels(1, room(0, 24, 14, 1, rows)));
    ASSERT_TRUE(g.enter(0, 330, -38));
    for (int i = 0; i < 300 && g.lm().changing(); ++i)
        g.t.tick();
    ASSERT_EQ(g.lm().blueWizardArray.size(), 1u);
    BlueWizard& w = *g.lm().blueWizardArray[0];
    Player& archer = *g.lm().player;
    g.t.ticks(30); // it settles against the wall
    archer.body.setPosition({w.body.position().x + 150, archer.body.position().y});
    g.t.tick();
    ASSERT_TRUE(g.play->talkTextOpen) << "the greeting";
    pageThroughTalk(*g.play, *g.game().controlManager, [&] { g.t.tick(); });
    ASSERT_EQ(w.phase, 1);
    int fired = 0;
    for (int i = 0; i < 400; ++i) {
        archer.body.setPosition({w.body.position().x + 150, archer.body.position().y});
        g.t.tick();
        // Counted and taken away at once, so none reaches the archer.
        fired += static_cast<int>(g.lm().dragonShotArray.size());
        while (!g.lm().dragonShotArray.empty())
            g.lm().destroyDragonShot(g.lm().dragonShotArray.back());
    }
    EXPECT_LT(w.body.position().x, 40) << "it stayed at the wall";
    EXPECT_GE(fired, 4);
    EXPECT_LE(fired, 5);
}

} // namespace
} // namespace skarnel
