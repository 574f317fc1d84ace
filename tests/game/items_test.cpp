// The pickups, the chests, the switches and their blocks, the cracked bricks, the pots and
// the dragon stone in a play screen of the test's own world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "PlayTestGame.hpp"
#include "code/SaveRecord.hpp"
#include "objects/BreakableBlock.hpp"
#include "objects/DragonStone.hpp"
#include "objects/FireArrow.hpp"
#include "objects/FloatJump.hpp"
#include "objects/Heart.hpp"
#include "objects/HeartContainer.hpp"
#include "objects/HighJump.hpp"
#include "objects/Player.hpp"
#include "objects/PlayerShot.hpp"
#include "objects/Pot.hpp"
#include "objects/QuiverContainer.hpp"
#include "objects/Switch.hpp"
#include "objects/SwitchBlock.hpp"
#include "platform/Renderer.hpp"
#include "platform/Trace.hpp"
#include "support/SaveSlots.hpp"

namespace skarnel {
namespace {

using testing::blockRow;
using testing::floorRows;
using testing::PlayTestGame;
using testing::room;

std::string item(const std::string& type, int x, int y) {
    return "<item type=\"" + type + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\"/>";
}
std::string cell(const std::string& kind, int x, int y) {
    return "<" + kind + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
}
std::string wall(int column, int from, int to) {
    std::string rows;
    for (int r = from; r <= to; ++r)
        rows += blockRow(column, r);
    return rows;
}

constexpr int kChestY = -31; ///< level y of a chest standing on a row-0 floor
constexpr int kPotY = -29;
constexpr int kStoneY = -60;
constexpr int kSwitchY = -130;
constexpr double kFloorTop = 250; ///< world y of a row-0 floor's top (stage height 270)

// Room 0: everything, for the picture and the chests. Room 1: the item chests and a heart
// chest at room 0's first heart-chest point. Room 2: switch, switch blocks, cracked bricks,
// a pot. Room 3: the dragon stone.
const std::string kWorld = testing::levels(
    4, room(0, 24, 14, 1,
            floorRows(24) + wall(23, 1, 8) + cell("switchBlock", 19, 1) +
                cell("switchBlock", 20, 1) + cell("breakableBlock", 21, 1) +
                cell("breakableBlock", 22, 1) + cell("breakableBlock", 21, 2) +
                cell("breakableBlock", 22, 2) + item("HeartContainer", 30, kChestY) +
                item("HeartContainer", 30, kChestY) + item("HeartContainer", 60, kChestY) +
                item("QuiverContainer", 95, kChestY) + item("QuiverContainer", 125, kChestY) +
                item("Pot", 160, kPotY) + item("HighJump", 190, kChestY) +
                item("DragonStone", 300, kStoneY) + item("SwitchRight", 454, kSwitchY)) +
           room(1, 24, 14, 0,
                floorRows(24) + item("HighJump", 60, kChestY) + item("FloatJump", 100, kChestY) +
                    item("FireArrow", 140, kChestY) + item("HeartContainer", 30, kChestY)) +
           room(2, 24, 14, 0,
                floorRows(24) + wall(23, 1, 8) + cell("switchBlock", 5, 1) +
                    cell("switchBlock", 6, 1) + cell("breakableBlock", 15, 1) +
                    cell("breakableBlock", 16, 1) + cell("breakableBlock", 15, 2) +
                    cell("breakableBlock", 16, 2) + item("Pot", 400, kPotY) +
                    item("SwitchRight", 454, kSwitchY)) +
           room(3, 24, 14, 0, floorRows(24) + item("DragonStone", 300, kStoneY)));

struct ItemRig : PlayTestGame {
    ItemRig() : PlayTestGame(kWorld) {}

    /// Enters room n and lets the archer land on its floor.
    bool start(int n) {
        if (!enter(n)) return false;
        frames(60);
        return true;
    }
    SaveRecord& save() { return *game().saveFile; }
    Player& player() { return *lm().player; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            t.tick();
    }
    /// Rebuilds room n at once (the save record read afresh).
    void rebuild(int n) {
        level().remove();
        level().add(n, 24, 14, 0);
    }
    /// Puts the standing archer at level x and runs a frame (his sensor meets what is there);
    /// a line said then is read through, and `spoke` tells whether there was one.
    void touch(double x) {
        player().body.setPosition({x, player().body.position().y});
        frames(1);
        spoke = play->talkTextOpen;
        testing::pageThroughTalk(*play, *game().controlManager, [this] { t.tick(); });
    }
    bool spoke = false;
    /// An arrow flying level from world (x, y) toward dir.
    PlayerShot* shoot(double x, double y, int dir) {
        PlayerShot* shot =
            lm().spawnPlayerShot(static_cast<int>(x), static_cast<int>(y), dir, false);
        if (!shot) return nullptr;
        shot->launch();
        shot->body.setRotation(dir > 0 ? 0 : std::acos(-1.0));
        shot->body.setVelocity({dir * PlayerShot::kSpeed, 0});
        shot->body.setGravityMass(0);
        return shot;
    }
};

TEST(Items, AChestsSlotIsTheFirstSlotRowAtItsPointAndAClosedSlotIsPlacedOnce) {
    ItemRig r;
    ASSERT_TRUE(r.start(0));
    // Room 0 lists heart chests at 30 (twice) and 60, room 1 one at 30: slots 0 to 3.
    ASSERT_EQ(r.game().heartArray.size(), 4u);
    EXPECT_EQ(LevelManager::chestSlot(r.game().heartArray, 30, kChestY), 0);
    EXPECT_EQ(LevelManager::chestSlot(r.game().heartArray, 60, kChestY), 2);
    EXPECT_EQ(LevelManager::chestSlot(r.game().heartArray, 31, kChestY), -1);
    // The second row at 30 finds slot 0 standing closed and places nothing.
    ASSERT_EQ(r.lm().heartContainerArray.size(), 2u);
    EXPECT_EQ(r.lm().heartContainerArray[0]->position, 0);
    EXPECT_EQ(r.lm().heartContainerArray[1]->position, 2);
    EXPECT_FALSE(r.lm().heartContainerArray[0]->opened);
    // A chest at a point that is no slot is not placed, and its pool keeps its chest.
    r.lm().spawnHeartContainer(200, kChestY);
    EXPECT_EQ(r.lm().heartContainerArray.size(), 2u);

    // Room 1's chest at the same point shares slot 0; opened, it stands open there.
    setHeartSlots(r.save(), {1, 0, 0, 0, 0, 0});
    r.rebuild(1);
    ASSERT_EQ(r.lm().heartContainerArray.size(), 1u);
    HeartContainer& chest = *r.lm().heartContainerArray[0];
    EXPECT_EQ(chest.position, 0);
    EXPECT_TRUE(chest.opened);
    EXPECT_EQ(chest.chest.texture(), r.game().assets->texture("chestOpen"));
    EXPECT_EQ(r.lm().pool<HeartContainer>().available(), 1u);
}

TEST(Items, TwoHeartPiecesMakeOneMoreHeartAndTheSixthComesWithoutAWord) {
    ItemRig r;
    ASSERT_TRUE(r.start(0));
    Game& g = r.game();
    g.life = 2;
    r.touch(30);
    HeartContainer& first = *r.lm().heartContainerArray[0];
    EXPECT_TRUE(first.opened);
    EXPECT_EQ(r.save().heartPieces(), 1);
    EXPECT_EQ(r.save().playerLife(), 3);
    EXPECT_EQ(g.life, 3); // refilled
    EXPECT_TRUE(r.save().heartChestOpened(0));
    EXPECT_EQ(first.line, "I must find another piece to complete this heart.");
    EXPECT_TRUE(r.spoke);
    EXPECT_EQ(first.heart.parent(), &first.container); // the prize rises once the line is read
    r.frames(121);
    EXPECT_EQ(first.heart.parent(), nullptr);

    r.touch(60);
    EXPECT_EQ(r.save().heartPieces(), 0);
    EXPECT_EQ(r.save().playerLife(), 4);
    EXPECT_EQ(g.life, 4);
    EXPECT_EQ(r.lm().heartContainerArray[1]->line, "I grow stronger as my health increases!");
    SaveRecord stored(kSaveName, r.save().filePath().parent_path());
    EXPECT_EQ(stored.playerLife(), 4);
    EXPECT_TRUE(stored.heartChestOpened(2));

    // Touching an opened chest again in the same visit changes nothing and says nothing.
    first.line = {};
    r.touch(200);
    r.touch(30);
    EXPECT_EQ(first.line, "");
    EXPECT_EQ(r.save().heartPieces(), 0);

    // At five hearts with one piece, the completing piece goes without a line.
    setHeartSlots(r.save(), {0, 0, 0, 0, 0, 0});
    r.save().setPlayerLife(5);
    r.save().setHeartPieces(1);
    r.rebuild(0);
    r.touch(200);
    r.touch(30);
    EXPECT_EQ(r.lm().heartContainerArray[0]->line, "");
    EXPECT_FALSE(r.spoke);
    EXPECT_EQ(r.save().playerLife(), 6);
}

TEST(Items, TheHudShowsAChestsGiftWhileItsLineIsRead) {
    ItemRig r;
    ASSERT_TRUE(r.start(0));
    Game& g = r.game();
    Play& play = *r.play;
    g.life = 2;
    r.frames(1);
    ASSERT_EQ(play.heart(3).texture(), g.assets->texture("heartEmpty"));
    ASSERT_FALSE(play.bombText.visible);
    // Each chest's line pauses play in the step that opens it; the HUD has followed by then.
    const auto open = [&](double x) {
        r.player().body.setPosition({x, r.player().body.position().y});
        r.frames(1);
        return play.talkTextOpen;
    };
    ASSERT_TRUE(open(30));
    EXPECT_EQ(play.heart(3).texture(), g.assets->texture("heartFull"));
    testing::pageThroughTalk(play, *g.controlManager, [&r] { r.t.tick(); });
    ASSERT_TRUE(open(95));
    EXPECT_TRUE(play.bombText.visible);
    EXPECT_EQ(play.bombText.text(), "5/5");
}

TEST(Items, QuiversRaiseTheBombStockByFiveAndFillIt) {
    ItemRig r;
    ASSERT_TRUE(r.start(0));
    r.touch(95);
    QuiverContainer& first = *r.lm().quiverContainerArray[0];
    EXPECT_EQ(first.line, "Bomb arrows can break cracked bricks!");
    EXPECT_EQ(r.save().maxBombArrows(), 5);
    EXPECT_EQ(r.save().bombArrows(), 5);
    EXPECT_TRUE(r.save().quiverChestOpened(0));
    r.save().setBombArrows(2);
    r.touch(125);
    EXPECT_EQ(r.save().maxBombArrows(), 10);
    EXPECT_EQ(r.save().bombArrows(), 10);
    const std::string_view later = r.lm().quiverContainerArray[1]->line;
    EXPECT_TRUE(later == "I can carry more bomb arrows." ||
                later == "My carrying capacity increases." ||
                later == "More bomb arrows to destroy my enemies.")
        << later;
    // Room 0 is built anew: both quivers stand open and only find themselves empty.
    r.rebuild(0);
    r.touch(95);
    EXPECT_TRUE(r.lm().quiverContainerArray[0]->opened);
    EXPECT_EQ(r.save().maxBombArrows(), 10);
}

TEST(Items, TheItemChestsRaiseTheirLevelOnceAndNeverLowerIt) {
    struct Case {
        double x; // the chest in room 1
        Upgrade upgrade;
        double before;
        double after;
        bool closed; // at placement
        const char* line;
    };
    const Case cases[] = {
        {60, Upgrade::Boots, 0, 1, true, "These magical boots will make me jump higher!"},
        {60, Upgrade::Boots, 2, 2, false, "Just an empty chest, but I still have the magic boots!"},
        {100, Upgrade::Boots, 1, 2, true, "Double Jump Boots! I can now jump in mid air!"},
        {140, Upgrade::FireArrows, 0, 1, true, "Incredible, the legendary fire arrows!"},
        {140, Upgrade::FireArrows, 1, 1, false, "A Dragon once guarded this chest..."},
    };
    for (const Case& c : cases) {
        ItemRig r;
        ASSERT_TRUE(r.start(1));
        r.save().setUpgradeLevel(c.upgrade, c.before);
        r.rebuild(1);
        Chest* chest = c.x == 60    ? static_cast<Chest*>(r.lm().highJumpArray.at(0))
                       : c.x == 100 ? static_cast<Chest*>(r.lm().floatJumpArray.at(0))
                                    : static_cast<Chest*>(r.lm().fireArrowArray.at(0));
        EXPECT_EQ(chest->opened, !c.closed) << c.line;
        r.touch(c.x);
        EXPECT_TRUE(chest->opened);
        EXPECT_EQ(r.save().upgradeLevel(c.upgrade), c.after) << c.line;
        EXPECT_EQ(chest->line, c.line);
    }
}

TEST(Items, AThrownHeartFallsThroughThePlayerComesToRestAndIsCollected) {
    ItemRig r;
    ASSERT_TRUE(r.start(2));
    Player& p = r.player();
    Game& g = r.game();
    // Stand where a heart thrown right from (200, 150) comes down; his sensor is off for now.
    p.body.setPosition({267, p.body.position().y});
    r.frames(2);
    p.body.detach(p.playerBox);
    g.life = 2;
    r.lm().spawnHeart(200, 150, 1);
    ASSERT_EQ(r.lm().heartArray.size(), 1u);
    Heart& heart = *r.lm().heartArray[0];
    EXPECT_EQ(heart.body.velocity().x, 70);
    EXPECT_EQ(heart.body.velocity().y, -140);
    r.frames(90);
    const double restX = heart.body.position().x;
    r.frames(30);
    // Through his body onto the floor, where it lies still (the floor's friction holds it).
    EXPECT_NEAR(heart.body.position().y, kFloorTop - Heart::kRadius, 0.5);
    EXPECT_NEAR(heart.body.position().x, restX, 1e-3);
    EXPECT_LT(std::abs(heart.body.position().x - p.body.position().x), 12);
    EXPECT_FALSE(heart.dead);

    const std::size_t bursts = g.particleManager->heartParticlePool.available();
    p.body.attach(p.playerBox);
    r.frames(2);
    EXPECT_EQ(g.life, 3);
    EXPECT_TRUE(r.lm().heartArray.empty());
    EXPECT_EQ(r.lm().pool<Heart>().available(), 30u);
    EXPECT_EQ(g.particleManager->heartParticlePool.available(), bursts - 1);
}

TEST(Items, AnArrowIntoASwitchFlipsTheStateAndTheBlocksFollowOneFrameLater) {
    ItemRig r;
    ASSERT_TRUE(r.start(2));
    ASSERT_EQ(r.lm().switchBlockArray.size(), 2u);
    SwitchBlock& block = *r.lm().switchBlockArray[0];
    EXPECT_FALSE(block.blockOn);
    EXPECT_EQ(block.box.body(), nullptr);
    const double switchY = r.game().deviceHeight + kSwitchY;
    for (bool on : {true, false}) {
        ASSERT_NE(r.shoot(400, switchY, 1), nullptr);
        // 54 units at 7 units a frame: the arrow reaches the switch's sensor in the 7th frame.
        int frames = 0;
        while (r.save().switchOn() != on && frames < 20) {
            r.frames(1);
            ++frames;
            if (r.save().switchOn() == on) {
                EXPECT_EQ(block.blockOn, !on) << "the blocks wait for the next room update";
            }
        }
        EXPECT_EQ(r.save().switchOn(), on);
        SaveRecord stored(kSaveName, r.save().filePath().parent_path());
        EXPECT_EQ(stored.switchOn(), on);
        r.frames(1);
        for (SwitchBlock* b : r.lm().switchBlockArray) {
            EXPECT_EQ(b->blockOn, on);
            EXPECT_EQ(b->box.body() != nullptr, on);
            EXPECT_EQ(b->image.texture(),
                      r.game().assets->texture(on ? "blueBlock" : "blueBlockOutline"));
        }
    }
}

TEST(Items, TwoBlastsAtOnceBreakEachCrackedBrickOnceAndTheRoomBringsThemBack) {
    ItemRig r;
    ASSERT_TRUE(r.start(2));
    ASSERT_EQ(r.lm().breakableBlockArray.size(), 4u);
    ParticleManager& particles = *r.game().particleManager;
    const std::size_t bursts = particles.blockParticlePool.available();
    // One point among the four bricks; both blasts overlap all four in the same step.
    const int y = static_cast<int>(kFloorTop) - 20;
    r.lm().spawnPlayerBombShot(320, y);
    r.lm().spawnPlayerBombShot(320, y);
    r.frames(2);
    for (BreakableBlock* block : r.lm().breakableBlockArray) {
        EXPECT_TRUE(block->broken);
        EXPECT_EQ(block->body.space(), nullptr);
        EXPECT_EQ(block->container.parent(), nullptr);
    }
    EXPECT_EQ(particles.blockParticlePool.available(), bursts - 4);
    // Broken bricks stay on their list until the room goes; the next build places them whole.
    r.rebuild(2);
    ASSERT_EQ(r.lm().breakableBlockArray.size(), 4u);
    EXPECT_EQ(r.lm().pool<BreakableBlock>().available(), 196u);
    for (BreakableBlock* block : r.lm().breakableBlockArray) {
        EXPECT_FALSE(block->broken);
        EXPECT_NE(block->body.space(), nullptr);
    }
    // The teardown gives every object back to its pool.
    r.lm().spawnHeart(100, 200, 1);
    r.level().remove();
    LevelManager& lm = r.lm();
    EXPECT_EQ(lm.pool<BreakableBlock>().available(), lm.pool<BreakableBlock>().size());
    EXPECT_EQ(lm.pool<SwitchBlock>().available(), lm.pool<SwitchBlock>().size());
    EXPECT_EQ(lm.pool<Switch>().available(), lm.pool<Switch>().size());
    EXPECT_EQ(lm.pool<Pot>().available(), lm.pool<Pot>().size());
    EXPECT_EQ(lm.pool<Heart>().available(), lm.pool<Heart>().size());
    EXPECT_TRUE(lm.breakableBlockArray.empty() && lm.switchBlockArray.empty() &&
                lm.switchArray.empty() && lm.potArray.empty() && lm.heartArray.empty());
    r.rebuild(2);
}

TEST(Items, AnArrowBreaksAPotWhoseHeartFliesAwayFromTheArrow) {
    ItemRig r;
    ASSERT_TRUE(r.start(2));
    ASSERT_EQ(r.lm().potArray.size(), 1u);
    Pot& pot = *r.lm().potArray[0];
    pot.heart = true;
    PlayerShot* shot = r.shoot(360, pot.body.position().y, 1);
    ASSERT_NE(shot, nullptr);
    r.frames(6);
    EXPECT_TRUE(r.lm().potArray.empty());
    EXPECT_EQ(r.lm().pool<Pot>().available(), 20u);
    EXPECT_TRUE(r.lm().playerShotArray.empty()); // the arrow ended in the pot
    ASSERT_EQ(r.lm().heartArray.size(), 1u);
    EXPECT_GT(r.lm().heartArray[0]->body.velocity().x, 0);
}

TEST(Items, SixArrowHitsBreakTheStoneAndTheEndFollowsFiveSecondsLater) {
    for (bool beatenBefore : {false, true}) {
        ItemRig r;
        ASSERT_TRUE(r.start(3));
        r.save().setBeatGame(beatenBefore);
        ASSERT_EQ(r.lm().dragonStoneArray.size(), 1u);
        DragonStone& stone = *r.lm().dragonStoneArray[0];
        Player& p = r.player();
        ParticleManager& particles = *r.game().particleManager;
        const double stoneY = stone.body.position().y;
        // The first hit by an arrow (through the handler), four more by hand.
        ASSERT_NE(r.shoot(240, stoneY, 1), nullptr);
        r.frames(8);
        EXPECT_EQ(stone.life, 5);
        for (int i = 0; i < 4; ++i)
            stone.hit();
        EXPECT_EQ(stone.life, 1);
        EXPECT_EQ(stone.image.parent(), &stone.container);
        EXPECT_FALSE(r.lm().ending);
        r.frames(60); // the bursts so far play out: the breaking hit needs 7 of the 10

        p.body.setVelocity({Player::kRunSpeed, 0});
        const std::size_t bursts = particles.stoneParticlePool.available();
        const int events = r.t.analytics.eventsLogged();
        stone.hit();
        EXPECT_EQ(stone.life, 0);
        EXPECT_EQ(particles.stoneParticlePool.available(), bursts - 7);
        EXPECT_EQ(stone.image.parent(), nullptr);
        EXPECT_EQ(stone.stand.parent(), &stone.container);
        EXPECT_TRUE(p.noControls);
        EXPECT_EQ(p.body.velocity().x, 0);
        EXPECT_EQ(p.animationState(), Player::STAND);
        EXPECT_EQ(r.save().beatGame(), true);
        EXPECT_EQ(r.t.analytics.eventsLogged(), events + (beatenBefore ? 0 : 1));
        SaveRecord stored(kSaveName, r.save().filePath().parent_path());
        EXPECT_EQ(stored.beatGame(), !beatenBefore ? true : stored.beatGame());

        // Broken: a further hit shows nothing; the archer takes no damage until the end.
        stone.hit();
        EXPECT_EQ(particles.stoneParticlePool.available(), bursts - 7);
        const double life = r.game().life;
        p.hit(1);
        EXPECT_EQ(r.game().life, life);

        r.frames(299);
        EXPECT_FALSE(r.lm().endSequenceStarted());
        r.frames(1);
        EXPECT_TRUE(r.lm().endSequenceStarted());
    }
}

TEST(Items, TheStonesEndCallGoesWithThePlayScreenThatScheduledIt) {
    ItemRig r;
    ASSERT_TRUE(r.start(3));
    DragonStone& stone = *r.lm().dragonStoneArray.at(0);
    for (int i = 0; i < DragonStone::kLife; ++i)
        stone.hit();
    ASSERT_EQ(stone.life, 0);
    // Play is left for the title screen within the 5 s: the call never reaches a screen.
    r.game().changeState(Game::MENU_STATE, Game::FADE_TO_BLACK);
    r.frames(120);
    ASSERT_EQ(dynamic_cast<Play*>(r.game().current_state), nullptr);
    EXPECT_FALSE(r.lm().playLive());
    TraceCapture traces;
    r.frames(300);
    EXPECT_EQ(traces.count("end sequence"), 0); // dropped with its screen, not refused later
    EXPECT_FALSE(r.lm().endSequenceStarted());
    EXPECT_EQ(r.lm().congratsText->parent(), nullptr);
}

TEST(Items, APictureOfARoomWithEveryKind) {
    ItemRig r;
    ASSERT_TRUE(r.start(0));
    setHeartSlots(r.save(), {0, 0, 1, 0, 0, 0}); // the second heart chest stands open
    r.rebuild(0);
    r.lm().spawnHeart(250, 200, 1);
    r.lm().spawnBombArrow(210, 200, -1);
    r.frames(60);
    r.touch(95); // a quiver opens: its prize rises
    r.frames(20);
    r.shoot(400, r.game().deviceHeight + kSwitchY, 1);
    r.frames(12); // the switch blocks turn on
    Renderer renderer(r.canvas.renderer());
    renderer.render(r.t.stage);
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(r.canvas.savePng((out / "items_room.png").string()));
    // Close-ups of the floor, three times as large: the chests and the pot, then the stone.
    Container& world = r.play->world;
    const double zoom = 3;
    for (double left : {0.0, 250.0}) {
        world.scaleX = world.scaleY = zoom;
        world.x = -left * zoom;
        world.y = -(kFloorTop + 20 - 270 / zoom) * zoom;
        renderer.render(r.t.stage);
        const std::string name =
            "items_room_zoom" + std::to_string(static_cast<int>(left)) + ".png";
        EXPECT_TRUE(r.canvas.savePng((out / name).string()));
    }
    world.scaleX = world.scaleY = 1;
    EXPECT_TRUE(r.save().switchOn());
}

} // namespace
} // namespace skarnel
