// The bosses in their rooms of the real world: the gate that puts a beaten boss's reward
// chest in its place, the lethal hit that happens once and is saved at once, and the
// timings of the spider's attacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "PlayTestGame.hpp"
#include "code/SaveRecord.hpp"
#include "objects/AngledShot.hpp"
#include "objects/BombArrow.hpp"
#include "objects/Enemies.hpp"
#include "objects/FloatJump.hpp"
#include "objects/Heart.hpp"
#include "objects/HighJump.hpp"
#include "objects/Player.hpp"
#include "objects/QuiverContainer.hpp"
#include "platform/InputEvents.hpp"
#include "platform/Renderer.hpp"
#include "support/SaveSlots.hpp"

namespace skarnel {
namespace {

using namespace testing;

constexpr int kSpiderRoom = 23;
constexpr double kQuarter = std::numbers::pi / 4;

struct SpiderRoom : ::testing::Test {
    PlayTestGame g{""}; // the built world
    void SetUp() override { SKARNEL_SKIP_WITHOUT_BUILT_LEVELS(); }
    /// Enters the spider's room by its door with the given bossData, the archer at its left.
    void enter(std::vector<int> bosses) {
        ASSERT_TRUE(g.t.load());
        setBossSlots(*g.game().saveFile, bosses);
        ASSERT_TRUE(g.enter(kSpiderRoom, 40, -100));
    }
    SpiderBoss& spider() { return *g.lm().spiderBossArray.at(0); }
    std::size_t shots() { return g.lm().greenShotArray.size(); }
    void clearShots() {
        while (!g.lm().greenShotArray.empty())
            g.lm().destroyGreenShot(g.lm().greenShotArray.back());
    }
};

TEST(BossGates, AnUnbeatenBossHoldsItsRoomAndABeatenOneLeavesItsRewardChestInItsPlace) {
    SKARNEL_SKIP_WITHOUT_BUILT_LEVELS();
    struct Case {
        const char* boss;
        int room;
        int index;
        int rewardX;
    };
    for (const Case& c : {Case{"spider", 23, 0, 580}, Case{"black knight", 13, 2, 600}}) {
        SCOPED_TRACE(c.boss);
        PlayTestGame g{""};
        ASSERT_TRUE(g.t.load());
        LevelManager& lm = g.lm();
        const bool spider = c.index == static_cast<int>(SpiderBoss::kBoss);
        const auto bosses = [&] {
            return spider ? lm.spiderBossArray.size() : lm.blackKnightArray.size();
        };
        const auto chests = [&]() -> std::vector<PhysicsVec> {
            std::vector<PhysicsVec> at;
            if (spider)
                for (const HighJump* h : lm.highJumpArray)
                    at.push_back(h->body.position());
            else
                for (const FloatJump* f : lm.floatJumpArray)
                    at.push_back(f->body.position());
            return at;
        };
        setBossSlots(*g.game().saveFile, {0, 0, 0, 0, 0});
        ASSERT_TRUE(g.enter(c.room, 40, -100));
        EXPECT_EQ(bosses(), 1u);
        EXPECT_TRUE(chests().empty());

        // Beaten (as the save record says from now on), the room is rebuilt on the next entry.
        std::vector<int> beaten(5, 0);
        beaten[static_cast<std::size_t>(c.index)] = 1;
        setBossSlots(*g.game().saveFile, beaten);
        lm.changeLevel(c.room, 40, -100);
        for (int i = 0; i < 300 && lm.changing(); ++i)
            g.t.tick();
        ASSERT_FALSE(lm.changing());
        EXPECT_EQ(bosses(), 0u);
        ASSERT_EQ(chests().size(), 1u);
        EXPECT_EQ(chests()[0].x, c.rewardX);
        EXPECT_EQ(chests()[0].y, g.game().deviceHeight - 100);
        EXPECT_EQ(spider ? lm.pool<SpiderBoss>().available() : lm.pool<BlackKnight>().available(),
                  spider ? 2u : 1u)
            << "no boss was lent";
    }
}

TEST(BossGates, TheScorpionGuardsItsQuiverChestUntilBeatenAndThenOneChestStandsOnItsSpot) {
    SKARNEL_SKIP_WITHOUT_BUILT_LEVELS();
    constexpr int kScorpionRoom = 42;
    constexpr int kRightDoorEntryX = 644, kEntryY = -138;
    PlayTestGame g{""};
    ASSERT_TRUE(g.t.load());
    SaveRecord& save = *g.game().saveFile;
    LevelManager& lm = g.lm();
    setBossSlots(save, {0, 0, 0, 0, 0});
    save.setMaxBombArrows(5);
    save.setBombArrows(5);
    const auto quivers = quiverSlots(save);
    ASSERT_TRUE(g.enter(kScorpionRoom, kRightDoorEntryX, kEntryY));
    EXPECT_EQ(lm.scorpionArray.size(), 1u);
    EXPECT_TRUE(lm.quiverContainerArray.empty()) << "the level row gives the slot, not a chest";

    // Walking left from the right door, the archer finds no chest to open.
    for (int i = 0; i < 120 && lm.changing(); ++i)
        g.t.tick();
    g.t.input.pressKey(KEY_LEFT);
    g.t.ticks(60);
    g.t.input.releaseKey(KEY_LEFT);
    g.t.ticks(2);
    EXPECT_FALSE(g.play->talkTextOpen);
    EXPECT_EQ(quiverSlots(save), quivers);
    EXPECT_EQ(save.maxBombArrows(), 5);

    // Beaten: the gate places one chest at the spot on the next entry.
    setBossSlots(save, {0, 1, 0, 0, 0});
    lm.changeLevel(kScorpionRoom, kRightDoorEntryX, kEntryY);
    for (int i = 0; i < 300 && lm.changing(); ++i)
        g.t.tick();
    ASSERT_FALSE(lm.changing());
    EXPECT_TRUE(lm.scorpionArray.empty());
    ASSERT_EQ(lm.quiverContainerArray.size(), 1u);
    const PhysicsVec at = lm.quiverContainerArray[0]->body.position();
    EXPECT_EQ(at.x, LevelManager::kScorpionChestX);
    EXPECT_EQ(at.y, g.game().deviceHeight + LevelManager::kScorpionChestY);
}

TEST_F(SpiderRoom, TheLethalHitComesOnceItPlacesTheChestSavesTheDefeatAndDropsTwoHearts) {
    enter({0, 0, 0, 0, 0});
    g.game().saveFile->setShotLevel(0);
    SpiderBoss& s = spider();
    for (int i = 0; i < 4; ++i)
        s.hit(0);
    EXPECT_EQ(s.life(), 1);
    EXPECT_TRUE(g.lm().highJumpArray.empty());
    EXPECT_NE(s.state(), SpiderBoss::DEATH);
    const std::size_t heartsBefore = g.lm().heartArray.size();

    s.hit(0); // the fifth arrow
    EXPECT_EQ(s.state(), SpiderBoss::DEATH);
    EXPECT_EQ(g.lm().highJumpArray.size(), 1u);
    EXPECT_EQ(g.lm().heartArray.size(), heartsBefore + 2);
    EXPECT_EQ(bossSlots(*g.game().saveFile), (std::vector<int>{1, 0, 0, 0, 0}));
    const SaveRecord disk(kSaveName, g.t.platform.saveFolder);
    EXPECT_EQ(bossSlots(disk), (std::vector<int>{1, 0, 0, 0, 0})) << "flushed";
    // The hit box is gone; a further hit changes nothing.
    const auto& shapes = s.body.shapes();
    EXPECT_EQ(std::find(shapes.begin(), shapes.end(), &s.box), shapes.end());
    s.hit(0, true);
    EXPECT_EQ(g.lm().highJumpArray.size(), 1u);
    EXPECT_EQ(g.lm().heartArray.size(), heartsBefore + 2);
    EXPECT_EQ(s.life(), 0);

    // It rests 60 frames, fades for 200 and is gone on the 261st update after the hit.
    for (int i = 0; i < 260; ++i)
        g.t.tick();
    ASSERT_EQ(g.lm().spiderBossArray.size(), 1u);
    EXPECT_NEAR(s.container.alpha, 0, 1e-9);
    EXPECT_GT(s.body.position().y, g.game().deviceHeight - 150.0) << "it sank toward the floor";
    g.t.tick();
    EXPECT_TRUE(g.lm().spiderBossArray.empty());
    EXPECT_EQ(g.lm().pool<SpiderBoss>().available(), 2u);
}

TEST_F(SpiderRoom, AJumpUnderItDoesNotKnockItOffItsHeight) {
    enter({0, 0, 0, 0, 0});
    SpiderBoss& s = spider();
    Player& archer = *g.lm().player;
    const double height = s.body.position().y;
    // The archer jumps right under it, as high as his boots take him.
    g.game().saveFile->setJumpLevel(2);
    archer.body.setPosition({s.body.position().x, archer.body.position().y});
    double highest = height, lowest = height;
    for (int jump = 0; jump < 3; ++jump) {
        g.t.input.pressKey(KEY_X);
        for (int i = 0; i < 30; ++i) {
            g.t.tick();
            highest = std::min(highest, s.body.position().y);
            lowest = std::max(lowest, s.body.position().y);
        }
        g.t.input.releaseKey(KEY_X);
        g.t.ticks(30);
    }
    // A head bump can nudge it for the one step it lands in; the next update puts it back.
    EXPECT_NEAR(highest, height, 2.0);
    EXPECT_NEAR(lowest, height, 2.0);
    // And a shove it is left with does not carry it off either.
    s.body.setVelocity({0, -33});
    g.t.ticks(90);
    EXPECT_NEAR(s.body.position().y, height, 1e-9);
}

TEST_F(SpiderRoom, ItsWalkRunsInEveryPlayScreenNotOnlyTheFirst) {
    enter({0, 0, 0, 0, 0});
    // To the title screen and back into play.
    g.game().changeState(Game::MENU_STATE, Game::FADE_TO_BLACK);
    for (int i = 0; i < 200 && g.game().transitionRunning(); ++i)
        g.t.tick();
    ASSERT_TRUE(g.enter(kSpiderRoom, 40, -100));
    SpiderBoss& s = spider();
    s.hit(0); // a hit sends the tracking spider moving
    ASSERT_EQ(s.state(), SpiderBoss::MOVE);
    EXPECT_TRUE(s.walk().visible);
    const int frame = s.walk().currentFrame();
    g.t.ticks(20); // four frames a second
    EXPECT_NE(s.walk().currentFrame(), frame);
}

TEST_F(SpiderRoom, ItArrivesTrackingAndFiresItsFirstAimedShotOnThe121stUpdateHeldAt45Degrees) {
    enter({0, 0, 0, 0, 0});
    clearShots();
    g.lm().destroySpiderBoss(&spider());
    g.lm().spawnSpiderBoss(380, -150);
    SpiderBoss& s = spider();
    for (int i = 0; i < 120; ++i)
        s.update();
    EXPECT_EQ(shots(), 0u);
    // The archer stands low on the left: the head turns to its limit on his side.
    EXPECT_DOUBLE_EQ(s.headRotation(), kQuarter);
    s.update();
    ASSERT_EQ(shots(), 1u);
    const PhysicsVec v = g.lm().greenShotArray[0]->body.velocity();
    EXPECT_NEAR(std::atan2(v.y, v.x), 3 * kQuarter, 1e-9) << "down and to the left";
    EXPECT_NEAR(std::hypot(v.x, v.y), GreenShot::kSpeed, 1e-9);
    for (int i = 0; i < 120; ++i)
        s.update();
    EXPECT_EQ(shots(), 1u);
    s.update();
    EXPECT_EQ(shots(), 2u) << "then every 121 updates";
}

TEST_F(SpiderRoom, ASpreadFiresSevenShotsAndEndsAfter197UpdatesStartingOnTheArchersSide) {
    enter({0, 0, 0, 0, 0});
    // A hit while it tracks makes it move; after its move it starts an attack at random.
    // Try until the draw gives a spread.
    bool seen = false;
    for (int attempt = 0; attempt < 60 && !seen; ++attempt) {
        clearShots();
        if (!g.lm().spiderBossArray.empty()) g.lm().destroySpiderBoss(&spider());
        g.lm().spawnSpiderBoss(380, -150);
        SpiderBoss& s = spider();
        s.hit(0);
        ASSERT_EQ(s.state(), SpiderBoss::MOVE);
        // Held in place, right of the archer (no wall turns it here).
        for (int i = 0; i < 301 && s.state() == SpiderBoss::MOVE; ++i) {
            s.body.setPosition({380, s.body.position().y});
            s.update();
        }
        ASSERT_NE(s.state(), SpiderBoss::MOVE) << "a move ends when its count passes 300";
        if (s.state() != SpiderBoss::SPREAD_ATTACK) continue;
        seen = true;
        EXPECT_DOUBLE_EQ(s.headRotation(), kQuarter) << "down-left, toward the archer";
        EXPECT_TRUE(s.leftToRight);
        std::vector<int> shotUpdates;
        int updates = 0;
        while (s.state() == SpiderBoss::SPREAD_ATTACK && updates < 400) {
            const std::size_t before = shots();
            s.update();
            ++updates;
            if (shots() > before) shotUpdates.push_back(updates);
        }
        EXPECT_EQ(shotUpdates, (std::vector<int>{3, 34, 65, 96, 127, 158, 189}));
        EXPECT_EQ(updates, 197);
        EXPECT_EQ(s.state(), SpiderBoss::MOVE);
        EXPECT_EQ(s.headRotation(), 0);
    }
    EXPECT_TRUE(seen) << "no spread in 60 draws";
}

TEST_F(SpiderRoom, AMovingSpiderTurnsAtTheEnemyBlocksOfItsRoomAndStaysBetweenThem) {
    enter({0, 0, 0, 0, 0});
    SpiderBoss& s = spider();
    s.hit(0); // tracking: now moving, left or right at random
    ASSERT_EQ(s.state(), SpiderBoss::MOVE);
    const bool left = s.walkLeft;
    const double y = s.body.position().y;
    int turns = 0;
    bool last = s.walkLeft;
    double low = s.body.position().x, high = low;
    for (int i = 0; i < 250 && s.state() == SpiderBoss::MOVE; ++i) {
        g.t.tick();
        if (s.walkLeft != last) ++turns;
        last = s.walkLeft;
        low = std::min(low, s.body.position().x);
        high = std::max(high, s.body.position().x);
    }
    EXPECT_EQ(turns, 1) << "one block reached within 250 frames, whichever way it went";
    EXPECT_EQ(s.walkLeft, !left);
    EXPECT_EQ(s.container.scaleX, s.walkLeft ? 1 : -1);
    EXPECT_GT(low, 80);
    EXPECT_LT(high, 560);
    EXPECT_DOUBLE_EQ(s.body.position().y, y) << "it hangs at its height";
}

struct KnightRoom : ::testing::Test {
    PlayTestGame g{""}; // the built world
    void SetUp() override {
        SKARNEL_SKIP_WITHOUT_BUILT_LEVELS();
        ASSERT_TRUE(g.t.load());
        setBossSlots(*g.game().saveFile, {0, 0, 0, 0, 0});
        g.game().saveFile->setShotLevel(0);
        ASSERT_TRUE(g.enter(13, 40, -100)); // the archer at the hall's left, the knight far off
    }
    BlackKnight& knight() { return *g.lm().blackKnightArray.at(0); }
    Player& player() { return *g.lm().player; }
    /// Frames until the knight leaves `state` (at most `limit`); the number it took.
    int framesIn(int state, int limit = 600) {
        int n = 0;
        while (knight().state() == state && n < limit) {
            g.t.tick();
            ++n;
        }
        return n;
    }
};

TEST_F(KnightRoom, NearTheArcherItStands20FramesThenChargesWindsUp5AndStrikes31WithItsSword) {
    g.lm().destroyBlackKnight(&knight());
    // The archer away from the door (a door turns an enemy), the knight placed 100 units
    // right of him, on the floor.
    player().body.setPosition({200, player().body.position().y});
    g.t.tick();
    const int x = static_cast<int>(player().body.position().x) + 100;
    g.lm().spawnBlackKnight(x, -97);
    BlackKnight& k = knight();
    EXPECT_EQ(k.state(), BlackKnight::STAND);
    EXPECT_EQ(framesIn(BlackKnight::STAND), 21) << "stands 20 frames, charges on the 21st";
    EXPECT_EQ(k.state(), BlackKnight::RUN);
    EXPECT_TRUE(k.walkLeft);
    framesIn(BlackKnight::RUN);
    EXPECT_EQ(k.state(), BlackKnight::WIND_UP);
    EXPECT_LT(std::abs(k.body.position().x - player().body.position().x),
              BlackKnight::kStrikeRange);
    EXPECT_EQ(k.sword(), nullptr);
    EXPECT_EQ(framesIn(BlackKnight::WIND_UP), 5);
    ASSERT_EQ(k.state(), BlackKnight::ATTACK);
    EXPECT_EQ(k.sword(), &k.swordLeft) << "the sword is out on the archer's side";
    EXPECT_TRUE(g.lm().dragonShotArray.empty()) << "a strike, not a fire shot";
    EXPECT_EQ(framesIn(BlackKnight::ATTACK), 31);
    EXPECT_EQ(k.state(), BlackKnight::STAND);
    EXPECT_EQ(k.sword(), nullptr);
}

TEST_F(KnightRoom, AWoundPushesItBackFor9FramesAndItAnswersWithOneFireShotTowardTheArcher) {
    BlackKnight& k = knight();
    for (int i = 0; i < 30; ++i)
        g.t.tick(); // landed and standing
    const double x0 = k.body.position().x;
    k.hit(player().body.position().x); // the archer is on its left
    EXPECT_EQ(k.state(), BlackKnight::HURT);
    EXPECT_EQ(k.life(), BlackKnight::kMaxLife - 1);
    EXPECT_EQ(framesIn(BlackKnight::HURT), 9);
    EXPECT_GT(k.body.position().x, x0) << "pushed away from the shooter";
    EXPECT_TRUE(k.state() == BlackKnight::WIND_UP || k.state() == BlackKnight::JUMP);
    EXPECT_TRUE(k.shootFireball);
    // A wind-up at once or after a jump toward the archer: then one horizontal fire shot.
    for (int i = 0; i < 300 && k.state() != BlackKnight::ATTACK; ++i)
        g.t.tick();
    ASSERT_EQ(k.state(), BlackKnight::ATTACK);
    ASSERT_EQ(g.lm().dragonShotArray.size(), 1u);
    const PhysicsVec v = g.lm().dragonShotArray[0]->body.velocity();
    EXPECT_NEAR(v.x, -DragonShot::kSpeed, 1e-9) << "flying left, at the archer";
    EXPECT_NEAR(v.y, 0, 1e-9);
    EXPECT_EQ(k.sword(), nullptr);
    EXPECT_FALSE(k.shootFireball);
}

TEST_F(KnightRoom,
       TheLethalHitComesOnceItPlacesTheBootsChestSavesTheDefeatAndDropsHeartsAndBombArrows) {
    BlackKnight& k = knight();
    for (int i = 0; i < 30; ++i)
        g.t.tick();
    const std::size_t hearts = g.lm().heartArray.size(), bombs = g.lm().bombArrowArray.size();
    for (int i = 0; i < 5; ++i)
        k.hit(0, true); // five blasts: 15 life
    EXPECT_EQ(k.life(), 1);
    EXPECT_TRUE(g.lm().floatJumpArray.empty());
    k.hit(0, true); // the sixth
    EXPECT_EQ(k.state(), BlackKnight::DEATH);
    EXPECT_EQ(g.lm().floatJumpArray.size(), 1u);
    EXPECT_EQ(g.lm().heartArray.size(), hearts + 2);
    EXPECT_EQ(g.lm().bombArrowArray.size(), bombs + 4);
    const SaveRecord disk(kSaveName, g.t.platform.saveFolder);
    EXPECT_EQ(bossSlots(disk), (std::vector<int>{0, 0, 1, 0, 0})) << "flushed";
    k.hit(0);
    k.hit(0, true);
    EXPECT_EQ(g.lm().floatJumpArray.size(), 1u);
    EXPECT_EQ(g.lm().heartArray.size(), hearts + 2);
    EXPECT_EQ(k.life(), -2);
    const auto& shapes = k.body.shapes();
    EXPECT_EQ(std::find(shapes.begin(), shapes.end(), &k.box), shapes.end());
    // 90 frames still, 200 fading, gone on the 291st.
    for (int i = 0; i < 290; ++i)
        g.t.tick();
    ASSERT_EQ(g.lm().blackKnightArray.size(), 1u);
    g.t.tick();
    EXPECT_TRUE(g.lm().blackKnightArray.empty());
}

TEST_F(KnightRoom, ItJumpsOverAReleasedLevelShotAndThrowsFireAtARaisedAim) {
    struct Case {
        int holdFrames; ///< 1: a level shot; 20: raised to aim level 2
        int expected;   ///< the knight's state right after the release (or during the hold)
    };
    for (const Case& c : {Case{1, BlackKnight::JUMP}, Case{20, BlackKnight::WIND_UP}}) {
        SCOPED_TRACE(c.holdFrames);
        if (!g.lm().blackKnightArray.empty()) g.lm().destroyBlackKnight(&knight());
        while (!g.lm().dragonShotArray.empty())
            g.lm().destroyDragonShot(g.lm().dragonShotArray.back());
        player().body.setPosition({200, player().body.position().y});
        // 180 units off: too far to charge, near enough to dodge and to throw fire.
        g.lm().spawnBlackKnight(380, -97);
        BlackKnight& k = knight();
        for (int i = 0; i < 40; ++i)
            g.t.tick();
        ASSERT_EQ(k.state(), BlackKnight::STAND);
        g.t.input.pressKey(KEY_Z);
        bool woundUp = false;
        for (int i = 0; i <= c.holdFrames; ++i) {
            g.t.tick();
            woundUp = woundUp || k.state() == BlackKnight::WIND_UP;
        }
        g.t.input.releaseKey(KEY_Z);
        g.t.tick();
        if (c.expected == BlackKnight::JUMP) {
            EXPECT_EQ(k.state(), BlackKnight::JUMP);
            EXPECT_FALSE(k.lowJump) << "the archer stood still: a high jump";
            EXPECT_LT(k.body.velocity().y, 0);
        } else {
            EXPECT_TRUE(woundUp) << "it winds up while the archer still draws";
            for (int i = 0; i < 30 && g.lm().dragonShotArray.empty(); ++i)
                g.t.tick();
            ASSERT_EQ(g.lm().dragonShotArray.size(), 1u);
            EXPECT_LT(g.lm().dragonShotArray[0]->body.velocity().x, 0)
                << "at the archer, on its left";
        }
    }
}

TEST_F(KnightRoom, AScreenshotOfTheKnightInItsHall) {
    player().body.setPosition({300, player().body.position().y});
    for (int i = 0; i < 40; ++i)
        g.t.tick(); // it charges
    Renderer renderer(g.canvas.renderer());
    renderer.render(g.t.stage);
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(g.canvas.savePng((out / "blackKnight.png").string()));
    // Its yellow trim shows where it stands.
    const PhysicsVec at = knight().body.position();
    bool yellow = false;
    for (int dy = -20; dy <= 20 && !yellow; ++dy) {
        for (int dx = -12; dx <= 12 && !yellow; ++dx) {
            const SoftwareCanvas::Pixel p =
                g.canvas.pixel(static_cast<int>(at.x + dx + g.play->world.x),
                               static_cast<int>(at.y + dy + g.play->world.y));
            yellow = p.r == 0xfb && p.g == 0xf2 && p.b == 0x36;
        }
    }
    EXPECT_TRUE(yellow);
}

TEST_F(SpiderRoom, AScreenshotOfTheSpiderInItsLair) {
    enter({0, 0, 0, 0, 0});
    for (int i = 0; i < 130; ++i)
        g.t.tick(); // its first aimed shot is on its way
    ASSERT_EQ(g.lm().spiderBossArray.size(), 1u);
    // The view follows the archer; put it on the spider.
    g.play->world.x = -(spider().body.position().x - 240);
    Renderer renderer(g.canvas.renderer());
    renderer.render(g.t.stage);
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(g.canvas.savePng((out / "spiderBoss.png").string()));
    // The hourglass red shows on its body.
    const PhysicsVec at = spider().body.position();
    bool red = false;
    for (int dy = -20; dy <= 20 && !red; ++dy) {
        for (int dx = -30; dx <= 30 && !red; ++dx) {
            const SoftwareCanvas::Pixel p =
                g.canvas.pixel(static_cast<int>(at.x + dx + g.play->world.x),
                               static_cast<int>(at.y + dy + g.play->world.y));
            red = p.r == 0xac && p.g == 0x32 && p.b == 0x32;
        }
    }
    EXPECT_TRUE(red);
}

} // namespace
} // namespace skarnel
