// The enemies' death drops (with a forced roll), the stationary shooters, the jumping
// spider and the crawling gargoyle in a play screen, and their angled shots.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "PlayRig.hpp"
#include "objects/AngledShot.hpp"
#include "objects/BombArrow.hpp"
#include "objects/Enemies.hpp"
#include "objects/Heart.hpp"
#include "objects/Level.hpp"
#include "objects/QuiverContainer.hpp"
#include "support/SaveSlots.hpp"

namespace skarnel {
namespace {

using testing::PlayRig;

constexpr double kPi = std::numbers::pi;

// Level y of a body centre whose box of this height stands on the rig's floor.
constexpr int standingY(double boxHeight) {
    return static_cast<int>(PlayRig::kFloorTop - boxHeight / 2) - 270;
}

struct Shooters : ::testing::Test {
    PlayRig r;
    void SetUp() override {
        ASSERT_TRUE(r.loaded);
        r.enter(); // the archer stands at x 230
    }

    /// One enemy of the kind at level x 460 (standing, or hanging for the spider).
    Enemy* spawn(const std::string& kind) {
        LevelManager& lm = *r.lm;
        if (kind == "skeleton")
            return lm.spawnSkeleton(460, standingY(32)), lm.skeletonArray.back();
        if (kind == "slime") return lm.spawnSlime(460, standingY(16)), lm.slimeArray.back();
        if (kind == "bigGoblin")
            return lm.spawnBigGoblin(460, standingY(42)), lm.bigGoblinArray.back();
        if (kind == "armorGoblin")
            return lm.spawnArmorGoblin(460, standingY(32)), lm.armorGoblinArray.back();
        if (kind == "lizard") return lm.spawnLizard(460, standingY(32)), lm.lizardArray.back();
        if (kind == "worgen") return lm.spawnWorgen(460, standingY(48)), lm.worgenArray.back();
        if (kind == "bat") return lm.spawnBat(460, -150), lm.batArray.back();
        if (kind == "pod") return lm.spawnPod(460, standingY(42)), lm.podArray.back();
        if (kind == "daddySpider")
            return lm.spawnDaddySpider(460, -150), lm.daddySpiderArray.back();
        if (kind == "jumpingSpider")
            return lm.spawnJumpingSpider(460, standingY(18)), lm.jumpingSpiderArray.back();
        if (kind == "crawlingGargoyle")
            return lm.spawnCrawlingGargoyle(460, standingY(42)), lm.crawlingGargoyleArray.back();
        return nullptr;
    }
    void clearDrops() {
        while (!r.lm->heartArray.empty())
            r.lm->destroyHeart(r.lm->heartArray.back());
        while (!r.lm->bombArrowArray.empty())
            r.lm->destroyBombArrow(r.lm->bombArrowArray.back());
    }
};

/// The side each drop of a list is thrown to: -1, 0 or 1 by its horizontal velocity.
template <class T> std::string sides(const std::vector<T*>& drops) {
    std::string s;
    for (const T* d : drops)
        s += d->body.velocity().x > 0 ? 'R' : d->body.velocity().x < 0 ? 'L' : '0';
    return s;
}

TEST_F(Shooters, AKillingBlowDropsWhatTheRollAndTheQuiverGive) {
    // Killed by bombs from the left (x 0): the first drop goes right (R), a second one back (L).
    struct Case {
        const char* kind;
        double roll;
        int maxBombArrows;
        int bombArrows;
        const char* hearts;
        const char* bombs;
    };
    const Case cases[] = {
        {"skeleton", 0.1, 0, 0, "R", ""},
        {"skeleton", 0.3, 5, 2, "", "R"},
        {"skeleton", 0.3, 5, 5, "", ""}, // full: no bomb arrow, and no fall-through to nothing else
        {"skeleton", 0.3, 0, 0, "", ""}, // no quiver
        {"skeleton", 0.5, 5, 0, "", ""},
        {"armorGoblin", 0.45, 5, 0, "", "R"},
        {"slime", 0.5, 0, 0, "RL", ""},
        {"slime", 0.8, 0, 0, "L", "R"}, // a bomb arrow even without a quiver
        {"bigGoblin", 0.3, 0, 0, "", "RL"},
        {"bigGoblin", 0.9, 0, 0, "L", "R"},
        {"lizard", 0.3, 5, 0, "", "R"},
        {"worgen", 0.5, 5, 5, "", ""},
        {"worgen", 0.7, 5, 0, "R", "R"},
        {"worgen", 0.7, 0, 0, "R", ""},
        {"bat", 0.65, 5, 5, "", "RL"}, // a full quiver still counts for the bat
        {"bat", 0.85, 5, 0, "L", "R"},
        {"bat", 0.65, 0, 0, "R", ""},
        {"pod", 0.05, 0, 0, "R", ""},
        {"pod", 0.7, 5, 0, "", "R"},
        {"jumpingSpider", 0.6, 0, 0, "L", "R"},
        {"crawlingGargoyle", 0.1, 0, 0, "R", "L"},
        {"crawlingGargoyle", 0.5, 0, 0, "R", "RL"},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.kind) + " at roll " + std::to_string(c.roll);
        r.game().saveFile->setMaxBombArrows(c.maxBombArrows);
        r.game().saveFile->setBombArrows(c.bombArrows);
        r.game().random.forceRolls(c.roll);
        Enemy* e = spawn(c.kind);
        ASSERT_NE(e, nullptr) << label;
        for (int i = 0; i < 6 && e->life() > 0; ++i)
            e->hit(0, true);
        EXPECT_EQ(sides(r.lm->heartArray), c.hearts) << label;
        EXPECT_EQ(sides(r.lm->bombArrowArray), c.bombs) << label;
        // A further hit on the dying enemy drops nothing more.
        const std::size_t dropped = r.lm->heartArray.size() + r.lm->bombArrowArray.size();
        e->hit(0, true);
        EXPECT_EQ(r.lm->heartArray.size() + r.lm->bombArrowArray.size(), dropped) << label;
        r.frames(30);
        EXPECT_TRUE(r.lm->level->enemies.empty()) << label << ": returned after its death";
        clearDrops();
    }
}

TEST_F(Shooters, DropsLeaveFromTheirPlaceBesideTheBody) {
    r.game().random.forceRolls(0.0);
    Enemy* skeleton = spawn("skeleton");
    const PhysicsVec at = skeleton->body.position();
    skeleton->hit(600, true); // from the right: pushed left
    ASSERT_EQ(r.lm->heartArray.size(), 1u);
    const PhysicsVec heart = r.lm->heartArray[0]->body.position();
    EXPECT_DOUBLE_EQ(heart.x, std::trunc(at.x - 6));
    EXPECT_DOUBLE_EQ(heart.y, std::trunc(at.y - 6));
    EXPECT_LT(r.lm->heartArray[0]->body.velocity().x, 0);
    // The hanging spider throws toward the shooter, from its own x.
    clearDrops();
    Enemy* spider = spawn("daddySpider");
    const PhysicsVec s = spider->body.position();
    spider->hit(600, true);
    ASSERT_EQ(r.lm->heartArray.size(), 1u);
    EXPECT_DOUBLE_EQ(r.lm->heartArray[0]->body.position().x, std::trunc(s.x));
    EXPECT_GT(r.lm->heartArray[0]->body.velocity().x, 0);
}

TEST_F(Shooters, APodThrowsAFanOfFourSeedsOnThe201stFrameAndEvery268AfterHitOrNot) {
    r.lm->spawnPod(460, standingY(42));
    Pod& pod = *r.lm->podArray.back();
    r.frames(100);
    pod.hit(230); // a hit keeps the cycle
    r.frames(100);
    EXPECT_TRUE(r.lm->podShotArray.empty());
    r.frame(); // the 201st
    ASSERT_EQ(r.lm->podShotArray.size(), 4u);
    const double angles[] = {-kPi / 2 + kPi / 12, -kPi / 2 - kPi / 12, -kPi / 2 + kPi / 6,
                             -kPi / 2 - kPi / 6};
    for (int i = 0; i < 4; ++i) {
        const PodShot& shot = *r.lm->podShotArray[static_cast<std::size_t>(i)];
        EXPECT_NEAR(shot.body.velocity().x, 300 * std::cos(angles[i]), 1e-6) << i;
        // Thrown before the frame's physics step, which has already pulled it down once.
        EXPECT_NEAR(shot.body.velocity().y, 300 * std::sin(angles[i]) + 500.0 / 60, 1e-6) << i;
    }
    r.frames(120); // the seeds fall back onto the floor and burst
    EXPECT_TRUE(r.lm->podShotArray.empty());
    r.frames(147);
    EXPECT_TRUE(r.lm->podShotArray.empty());
    r.frame(); // 268 frames after the first volley
    EXPECT_EQ(r.lm->podShotArray.size(), 4u);
    EXPECT_EQ(pod.hitDirection(), 1) << "pushed nowhere, but the hit took its side";
    EXPECT_EQ(pod.body.position().x, 460) << "never pushed";
}

TEST_F(Shooters, AHangingSpiderFiresAlongItsHeadEvery241Frames) {
    const PhysicsVec archer = r.player().body.position();
    // Straight above the archer the head looks down; level with him on his left it
    // turns to the lower left (its head cannot turn further), away from him.
    struct Case {
        int x;
        double worldY;
        double angle;
    };
    for (const Case& c : {Case{230, archer.y - 120, kPi / 2}, Case{100, archer.y, 3 * kPi / 4},
                          Case{130, archer.y - 100, kPi / 4}}) {
        r.lm->spawnDaddySpider(c.x, static_cast<int>(c.worldY) - 270 - 6);
        DaddySpider& spider = *r.lm->daddySpiderArray.back();
        r.frames(240);
        EXPECT_TRUE(r.lm->greenShotArray.empty());
        r.frame();
        ASSERT_EQ(r.lm->greenShotArray.size(), 1u) << c.x;
        const GreenShot& shot = *r.lm->greenShotArray[0];
        EXPECT_NEAR(std::atan2(shot.body.velocity().y, shot.body.velocity().x), c.angle, 1e-9)
            << c.x;
        EXPECT_NEAR(std::hypot(shot.body.velocity().x, shot.body.velocity().y), 200, 1e-9);
        EXPECT_NEAR(spider.body.position().y, std::trunc(c.worldY), 1e-9) << "it hangs still";
        r.lm->destroyGreenShot(r.lm->greenShotArray[0]);
        r.lm->destroyDaddySpider(&spider);
    }
}

TEST_F(Shooters, AJumpingSpiderLeapsAtTheArcherWithin120UnitsAndLandsReady) {
    r.lm->spawnJumpingSpider(351, standingY(18)); // 121 units away: it sits
    JumpingSpider& far = *r.lm->jumpingSpiderArray.back();
    r.frames(20);
    EXPECT_FALSE(far.jumping);
    r.lm->destroyJumpingSpider(&far);

    r.lm->spawnJumpingSpider(340, standingY(18));
    JumpingSpider& s = *r.lm->jumpingSpiderArray.back();
    const double x0 = s.body.position().x;
    r.frame(); // it leaps in its first frame
    ASSERT_TRUE(s.jumping);
    EXPECT_TRUE(s.walkLeft);
    EXPECT_LT(s.body.velocity().y, 0);
    // The archer steps out of its way; the leap goes on the way it began.
    r.player().body.setPosition({480, r.player().body.position().y});
    int frames = 0;
    while (s.jumping && frames < 200) {
        r.frame();
        ++frames;
    }
    EXPECT_FALSE(s.jumping) << "it lands";
    EXPECT_TRUE(s.waiting);
    // A leap of 260 units/s up under 500 units/s² lasts about 63 frames at 1.5 units each.
    EXPECT_NEAR(frames, 63, 3);
    EXPECT_NEAR(x0 - s.body.position().x, 1.5 * (frames + 1), 5);
}

TEST_F(Shooters, AHitSpiderIsPushedBackThenLeapsAtTheShooter) {
    r.lm->spawnJumpingSpider(500, standingY(18));
    JumpingSpider& s = *r.lm->jumpingSpiderArray.back();
    r.frames(10);
    s.hit(230);
    EXPECT_FALSE(s.waiting);
    r.frames(17);
    EXPECT_FALSE(s.jumping) << "still pushed";
    EXPECT_DOUBLE_EQ(s.body.velocity().x, 130);
    r.frame();
    EXPECT_TRUE(s.jumping) << "the push ends with a leap";
    EXPECT_TRUE(s.walkLeft) << "toward the shooter";
    // Lethal: five frames of push, then it is gone.
    s.hit(230, true);
    r.frames(5);
    EXPECT_EQ(r.lm->jumpingSpiderArray.size(), 1u);
    r.frame();
    EXPECT_TRUE(r.lm->jumpingSpiderArray.empty());
}

TEST_F(Shooters, AHitGargoyleClimbsFiresThreeAimedShotsSinksAndCrawlsOn) {
    r.lm->spawnCrawlingGargoyle(500, standingY(42));
    CrawlingGargoyle& g = *r.lm->crawlingGargoyleArray.back();
    r.frames(10);
    const PhysicsVec crawl = g.body.position();
    r.frames(4);
    EXPECT_NEAR(g.body.position().x, crawl.x - 4 * 2.25, 1e-9);
    g.hit(230); // from the left: it turns to the archer and takes off
    EXPECT_TRUE(g.flying);
    EXPECT_FALSE(g.walkLeft == false);
    const double y0 = g.body.position().y;
    int shots = 0;
    for (int i = 1; i <= 181; ++i) {
        r.frame();
        // A new shot has flown one step (190/60 units) from the mouth on the left.
        const PhysicsVec mouth{std::trunc(g.body.position().x - 36),
                               std::trunc(g.body.position().y) - 10};
        for (const DragonShot* shot : r.lm->dragonShotArray) {
            const PhysicsVec p = shot->body.position();
            if (std::hypot(p.x - mouth.x, p.y - mouth.y) > 190.0 / 60 + 1) continue;
            ++shots;
            EXPECT_TRUE(i == 60 || i == 120 || i == 180) << i;
            EXPECT_LT(shot->body.velocity().x, 0) << "toward the archer";
        }
    }
    EXPECT_EQ(shots, 3);
    EXPECT_NEAR(y0 - g.body.position().y, 181 * 0.375, 1e-6);
    EXPECT_TRUE(g.flyingDown);
    r.frames(91);
    EXPECT_FALSE(g.flying) << "back on the ground after 91 frames of descent";
    // A lethal hit ends it at once; the room returns it at its next update.
    for (int i = 0; i < 4; ++i)
        g.hit(230, true);
    EXPECT_TRUE(g.dead);
    r.frame();
    EXPECT_TRUE(r.lm->crawlingGargoyleArray.empty());
}

TEST_F(Shooters, AngledShotsEndOnTheFloorAndTheRoomsTeardownTakesTheRest) {
    r.lm->spawnDragonShot(600, 100, kPi / 2); // straight down onto the floor
    r.lm->spawnGreenShot(600, 100, -kPi / 2); // straight up: no end but the teardown
    r.frames(40);
    EXPECT_TRUE(r.lm->dragonShotArray.empty());
    EXPECT_EQ(r.lm->greenShotArray.size(), 1u);
    r.lm->changeLevel(1, 320, -150);
    r.frames(80);
    EXPECT_TRUE(r.lm->greenShotArray.empty());
}

struct ScorpionFight : Shooters {
    static constexpr int kHome = 560;
    Scorpion& place() {
        r.lm->spawnScorpion(kHome, standingY(24) - 1);
        EXPECT_EQ(r.lm->scorpionArray.size(), 1u);
        return *r.lm->scorpionArray.back();
    }
};

TEST_F(ScorpionFight, LeftAloneItChargesOn241stFrameAndWalksBackHome) {
    r.game().random.forceRolls(0.2); // the charge
    Scorpion& s = place();
    r.frames(240);
    EXPECT_EQ(s.state(), Scorpion::STAND);
    r.frame();
    EXPECT_EQ(s.state(), Scorpion::CHARGE);
    r.frames(60);
    EXPECT_NEAR(s.body.position().x, kHome - 180, 1e-9);
    r.frame();
    EXPECT_EQ(s.state(), Scorpion::WALK);
    EXPECT_FALSE(s.walkLeft);
    r.frames(90);
    EXPECT_EQ(s.state(), Scorpion::WALK);
    r.frame(); // home
    EXPECT_EQ(s.state(), Scorpion::STAND);
    EXPECT_NEAR(s.body.position().x, kHome, 1e-9);
    // Hits neither move nor stop it.
    s.hit(230);
    EXPECT_EQ(s.state(), Scorpion::STAND);
    EXPECT_EQ(s.life(), 14);
}

TEST_F(ScorpionFight, ItRaisesItsTailAndFiresTwoFansOfThreeToTheLeft) {
    r.game().random.forceRolls(0.7); // the tail, then the spread
    Scorpion& s = place();
    r.frames(241);
    EXPECT_EQ(s.state(), Scorpion::TAIL_UP);
    r.frames(61);
    EXPECT_EQ(s.state(), Scorpion::SPREAD_ATTACK);
    r.frames(9);
    EXPECT_TRUE(r.lm->greenShotArray.empty());
    r.frame();
    ASSERT_EQ(r.lm->greenShotArray.size(), 3u);
    const double angles[] = {-kPi, -kPi + kPi / 8, -kPi - kPi / 8};
    for (int i = 0; i < 3; ++i) {
        const PhysicsVec v = r.lm->greenShotArray[static_cast<std::size_t>(i)]->body.velocity();
        EXPECT_NEAR(v.x, 200 * std::cos(angles[i]), 1e-6);
        EXPECT_NEAR(v.y, 200 * std::sin(angles[i]), 1e-6);
    }
    r.frames(40);
    EXPECT_GE(r.lm->greenShotArray.size(), 4u) << "the second fan on the 50th frame";
    r.frames(41);
    EXPECT_EQ(s.state(), Scorpion::TAIL_DOWN);
}

TEST_F(ScorpionFight, ItsDefeatIsSavedAndTheNextVisitShowsTheQuiverChestInstead) {
    r.game().quiverArray = {{"540", "-140"}};
    Scorpion& s = place();
    for (int i = 0; i < 5; ++i)
        s.hit(230, true);
    EXPECT_EQ(s.state(), Scorpion::DEATH);
    EXPECT_EQ(r.lm->heartArray.size(), 2u);
    EXPECT_EQ(sides(r.lm->heartArray), "RL");
    EXPECT_TRUE(r.game().saveFile->bossBeaten(Boss::Scorpion));
    EXPECT_TRUE(r.lm->quiverContainerArray.empty()) << "the death places no chest";
    s.hit(230, true);
    EXPECT_EQ(r.lm->heartArray.size(), 2u) << "the dying scorpion takes no more hits";
    r.frames(290);
    EXPECT_EQ(r.lm->scorpionArray.size(), 1u) << "it fades out";
    r.frame();
    EXPECT_TRUE(r.lm->scorpionArray.empty()) << "returned in the 291st frame";
    // The gate of the next build.
    r.lm->spawnScorpion(kHome, standingY(24) - 1);
    EXPECT_TRUE(r.lm->scorpionArray.empty());
    EXPECT_EQ(r.lm->quiverContainerArray.size(), 1u);
    // Progress deleted: the same pooled scorpion stands again with full life.
    setBossSlots(*r.game().saveFile, {0, 0, 0, 0, 0});
    Scorpion& again = place();
    EXPECT_EQ(&again, &s);
    EXPECT_EQ(again.life(), 15);
    EXPECT_EQ(again.state(), Scorpion::STAND);
    EXPECT_DOUBLE_EQ(again.container.alpha, 1);
    EXPECT_EQ(again.container.childCount(), 1);
}

} // namespace
} // namespace skarnel
