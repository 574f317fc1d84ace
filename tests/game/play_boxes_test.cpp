// The boxes of the play screen: the pause box (opening, closing, Reset, Menu, the requests
// it ignores, its world map) and the dialogue banner (its pages and the talk calls that wait
// for a box), with pictures of both for a human look (written to the build's screens/).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "PlayTestGame.hpp"
#include "boxes/Paused.hpp"
#include "boxes/TalkText.hpp"
#include "managers/ControlManager.hpp"
#include "objects/Player.hpp"
#include "platform/GamePad.hpp"
#include "platform/Renderer.hpp"
#include "states/Menu.hpp"
#include "states/ScreenLook.hpp"

namespace skarnel {
namespace {

using testing::PlayTestGame;

constexpr int kSlideTicks = 30; // a 0.5 s slide at 60 ticks a second
constexpr int kZoomTicks = 45;  // the banner's 0.75 s growth and shrink

// Two plain rooms of 24 x 14 tiles with a brick floor.
const std::string kTwoRooms =
    testing::levels(2, testing::room(0, 24, 14, 1, testing::floorRows(24)) +
                           testing::room(1, 24, 14, 1, testing::floorRows(24)));

/// True when an effect was played since the watch began: every effect replaces the root's
/// effects channel.
struct EffectWatch {
    const Game& game;
    const SoundChannel* before = game.sfxChannel.get();
    bool played() const { return game.sfxChannel && game.sfxChannel.get() != before; }
};

/// A play screen that has started, with helpers for the boxes.
struct BoxRun {
    PlayTestGame g{kTwoRooms};
    bool ready = g.enter();
    Play& play() { return *g.play; }
    Paused& box() { return *g.play->paused; }
    TalkText& banner() { return *g.play->talkText; }
    ControlManager& control() { return *g.game().controlManager; }
    void request() {
        control().p = true;
        g.t.tick();
    }
    void ticks(int n) { g.t.ticks(n); }
    void tap(const DisplayObject& node) {
        const Rect r = node.boundsIn(nullptr);
        const double x = r.x + r.w / 2;
        const double y = r.y + r.h / 2;
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
            const Touch one{7, x, y, phase};
            g.t.stage.dispatchTouches(std::span<const Touch>(&one, 1));
            g.t.tick();
        }
    }
};

/// A loaded play screen with a standard pad attached.
struct PadRun : BoxRun {
    GameInputDevice* pad = &g.t.pads.attach(kStandardPadName, standardPadControlIds());
    void set(const char* id, double value) { g.t.pads.set(*pad, id, value); }
    void press(const char* id) {
        set(id, 1);
        g.t.tick();
        set(id, 0);
    }
    void settle() {
        for (int i = 0; i < 200 && box().selectCooldown > 0; ++i)
            g.t.tick();
    }
};

TEST(PauseBox, OpensOverAStillWorldAndClosingResumesAndRearms) {
    BoxRun r;
    ASSERT_TRUE(r.ready);
    Play& play = r.play();
    Game& game = r.g.game();
    r.request(); // the world makes this frame's step, then the box opens
    const std::uint64_t steps = play.space.stepCount();
    const double clock = game.gameClock.elapsed();
    EXPECT_TRUE(play.pausedOpen);
    EXPECT_TRUE(game.gamePaused);
    EXPECT_FALSE(play.pauseButtonOn);
    EXPECT_EQ(play.getChildIndex(r.box()), play.childCount() - 1); // above the HUD
    EXPECT_EQ(r.g.lm().pauseVeil->parent(), &play.uiContainer);
    EXPECT_DOUBLE_EQ(r.box().x, 240);
    EXPECT_GT(r.box().y, 270); // sliding up from below the stage

    r.ticks(kSlideTicks);
    EXPECT_DOUBLE_EQ(r.box().y, 135);
    EXPECT_TRUE(r.box().buttonsStarted);
    EXPECT_TRUE(r.box().resumeButton->enabled());
    EXPECT_TRUE(play.pauseButtonOn); // armed with the box's buttons: it closes the box
    EXPECT_NEAR(r.g.lm().pauseVeil->alpha, LevelManager::kPauseVeilAlpha, 1e-9);
    // Nothing of the world moved while the box was up.
    EXPECT_EQ(play.space.stepCount(), steps);
    EXPECT_DOUBLE_EQ(game.gameClock.elapsed(), clock);

    r.tap(*r.box().resumeButton);
    EXPECT_FALSE(r.box().buttonsStarted);
    EXPECT_FALSE(play.pauseButtonOn);
    r.ticks(kSlideTicks);
    EXPECT_FALSE(play.pausedOpen);
    EXPECT_EQ(r.box().parent(), nullptr);
    EXPECT_FALSE(game.gamePaused);
    EXPECT_TRUE(play.pauseButtonOn);
    EXPECT_EQ(r.g.lm().pauseVeil->parent(), nullptr);
    EXPECT_GT(play.space.stepCount(), steps);

    // Opened again, it starts from clean flags; the pause button closes it too, silently.
    EffectWatch opening{game};
    r.request();
    EXPECT_TRUE(opening.played());
    EXPECT_FALSE(r.box().done);
    r.ticks(kSlideTicks);
    EffectWatch closing{game};
    r.tap(*play.pauseButton);
    r.ticks(kSlideTicks);
    EXPECT_FALSE(closing.played());
    EXPECT_FALSE(play.pausedOpen);
    EXPECT_FALSE(game.gamePaused);

    // From the ending's first hit on, the request is dropped.
    r.g.lm().beginEnding();
    r.request();
    EXPECT_FALSE(play.pausedOpen);
    EXPECT_FALSE(game.gamePaused);
}

TEST(PauseBox, RequestsDuringTheSlideInCloseItButNotWhileClosingOrTalking) {
    BoxRun r;
    ASSERT_TRUE(r.ready);
    Play& play = r.play();

    // A request during the slide-in closes the box, and the slide-in never arms it.
    r.request();
    r.ticks(5);
    r.request();
    EXPECT_EQ(r.box().phase(), Paused::Phase::SlidingOut);
    for (int i = 0; i < kSlideTicks && play.pausedOpen; ++i) {
        EXPECT_FALSE(r.box().buttonsStarted);
        r.ticks(1);
    }
    EXPECT_FALSE(play.pausedOpen);

    // A request while the box slides out changes nothing: it ends once.
    r.request();
    r.ticks(kSlideTicks);
    r.tap(*r.box().resumeButton);
    ASSERT_EQ(r.box().phase(), Paused::Phase::SlidingOut);
    r.request();
    r.request();
    EXPECT_EQ(r.box().phase(), Paused::Phase::SlidingOut);
    r.ticks(kSlideTicks);
    EXPECT_FALSE(play.pausedOpen);
    EXPECT_FALSE(r.g.game().gamePaused);

    // While the banner is open the request is dropped and the banner goes on.
    r.g.lm().openTalkText(0, "Hello.");
    r.request();
    EXPECT_FALSE(play.pausedOpen);
    EXPECT_TRUE(play.talkTextOpen);
    EXPECT_FALSE(r.control().p);
}

TEST(PauseBox, ControllerResetReentersTheLastDoorWithTheHeartsKept) {
    PadRun r;
    ASSERT_TRUE(r.ready);
    Game& game = r.g.game();
    LevelManager& lm = r.g.lm();
    r.ticks(60); // the archer has walked in
    game.saveFile->setLastDoorX(230);
    game.saveFile->setLastDoorY(-138);
    lm.player->body.setPosition({400, lm.player->body.position().y});
    game.life = 2;

    r.request();
    lm.openTalkText(0, "an intro that waits");  // dropped by the Reset: the walk-out raises it anew
    EXPECT_EQ(r.box().resumeButton->scaleX, 1); // Resume marked at the opening
    EXPECT_EQ(r.box().menuButton->scaleX, 0.8);
    r.settle();
    r.press("BUTTON_17"); // down: Reset, not displayed, so both shown buttons are small
    EXPECT_EQ(r.box().buttonSelected, 2);
    EXPECT_EQ(r.box().resumeButton->scaleX, 0.8);
    EXPECT_EQ(r.box().menuButton->scaleX, 0.8);
    r.settle();
    r.press("BUTTON_4");
    EXPECT_EQ(r.box().phase(), Paused::Phase::SlidingOut);
    EXPECT_EQ(lm.pauseVeil->parent(), &r.play().uiContainer); // the dimming stays
    r.ticks(kSlideTicks);
    EXPECT_FALSE(r.play().pausedOpen);
    EXPECT_TRUE(r.box().resetLevel);
    EXPECT_FALSE(game.gamePaused);
    EXPECT_TRUE(lm.changing());
    EXPECT_EQ(r.play().queuedTalks(), 0u);
    EXPECT_FALSE(r.play().talkTextOpen);

    for (int i = 0; i < 200 && lm.changing(); ++i)
        r.ticks(1);
    EXPECT_FALSE(lm.changing());
    EXPECT_NEAR(lm.player->body.position().x, 230, 1);
    EXPECT_EQ(game.saveFile->levelNumber(), 0);
    EXPECT_EQ(game.life, 2);
    EXPECT_EQ(lm.pauseVeil->parent(), nullptr);
}

TEST(PauseBox, AControllerConfirmDuringTheSlideInActsAndTheBoxNeverArms) {
    PadRun r;
    ASSERT_TRUE(r.ready);
    r.request();
    r.ticks(screenlook::kMarkCooldown); // the opening's marking holds the controller 20 updates
    ASSERT_EQ(r.box().phase(), Paused::Phase::SlidingIn);
    r.press("BUTTON_4"); // Resume, on the 21st update
    EXPECT_EQ(r.box().phase(), Paused::Phase::SlidingOut);
    EXPECT_EQ(r.box().selectCooldown, Paused::kConfirmCooldown);
    for (int i = 0; i < kSlideTicks && r.play().pausedOpen; ++i) {
        EXPECT_FALSE(r.box().buttonsStarted);
        EXPECT_FALSE(r.play().pauseButtonOn);
        r.ticks(1);
    }
    EXPECT_FALSE(r.play().pausedOpen);
    EXPECT_FALSE(r.box().resetLevel);
    EXPECT_FALSE(r.g.game().gamePaused);
}

TEST(PauseBox, MenuLeadsToTheTitleScreen31FramesAfterTheSlideOut) {
    BoxRun r;
    ASSERT_TRUE(r.ready);
    Play& play = r.play();
    Game& game = r.g.game();
    r.request();
    r.ticks(kSlideTicks);
    r.tap(*r.box().menuButton);
    for (int i = 0; i < kSlideTicks + 5 && !play.goToMenu; ++i)
        r.ticks(1);
    ASSERT_TRUE(play.goToMenu);
    EXPECT_FALSE(r.box().done);

    int frames = 0;
    while (game.current_state == &play && frames < 60) {
        r.control().p = true; // ignored during the wait: the world stays frozen and dimmed
        r.ticks(1);
        ++frames;
        if (game.current_state == &play) {
            EXPECT_TRUE(game.gamePaused);
            EXPECT_TRUE(play.pausedOpen);
            EXPECT_FALSE(play.pauseButtonOn);
        }
    }
    EXPECT_EQ(frames, 31);
    EXPECT_NE(dynamic_cast<Menu*>(game.current_state), nullptr);
    EXPECT_EQ(r.g.lm().pauseVeil->parent(), &play.uiContainer);
}

TEST(PauseBox, MapMarksTheCurrentAndVisitedRoomsAndStandsCentred) {
    BoxRun r;
    ASSERT_TRUE(r.ready);
    Paused& box = r.box();
    ASSERT_EQ(box.roomArray.size(), 2u);
    // Room 1 stands at y 1000: a quad 10 x 5 map units, one unit in from its place.
    const Image& room1 = *box.roomArray[1];
    EXPECT_EQ(room1.width, 10);
    EXPECT_EQ(room1.height, 5);
    EXPECT_EQ(room1.x, 1);
    EXPECT_EQ(room1.y, 26);
    EXPECT_EQ(room1.pivotY, 5);
    // Two rooms, two quads, no doors, no skulls.
    EXPECT_EQ(box.map.stampCount(), 2u);
    EXPECT_TRUE(box.map.baked());

    struct Case {
        int current;
        std::vector<int> explored;
        double life, pieces;
        std::uint32_t room0, room1;
        bool half, whole;
    };
    const Case cases[] = {
        {0, {}, 3, 0, Paused::kCurrentRoomColour, Paused::kOtherRoomColour, false, false},
        {1, {1, 1}, 4, 2, Paused::kVisitedRoomColour, Paused::kCurrentRoomColour, true, false},
        {0, {1, 0}, 6, 3, Paused::kCurrentRoomColour, Paused::kOtherRoomColour, false, true},
    };
    SaveRecord& save = *r.g.game().saveFile;
    for (const Case& c : cases) {
        save.setLevelNumber(c.current);
        save.setLevelExplored(c.explored);
        save.setPlayerLife(c.life);
        save.setHeartPieces(c.pieces);
        box.init();
        EXPECT_EQ(box.roomArray[0]->colour, c.room0) << c.current;
        EXPECT_EQ(box.roomArray[1]->colour, c.room1) << c.current;
        EXPECT_TRUE(box.heartOutline.visible);
        EXPECT_EQ(box.halfHeart.visible, c.half) << c.life;
        EXPECT_EQ(box.wholeHeart.visible, c.whole) << c.life;
        // The whole map shows, centred on the box, whichever room is current.
        const Rect shown = box.map.boundsIn(&box);
        EXPECT_NEAR(shown.x + shown.w / 2, 0, 1e-9);
        EXPECT_EQ(box.map.scaleX, 1);
    }
    box.closeBox();
    r.ticks(kSlideTicks);
}

/// Where the player is makes no difference to what the map shows: the current room and every
/// explored room stand inside the box, between the title and the buttons and within the
/// stage's sides. The game's own world at the ends of the world and in its middle, and a
/// world far wider than the stage, which is drawn smaller.
TEST(PauseBox, EveryRoomShowsInsideTheBoxWhereverThePlayerIs) {
    const auto wideRoom = [](int number, int x) {
        return "<level number=\"" + std::to_string(number) + "\" x=\"" + std::to_string(x) +
               "\" y=\"0\" width=\"24\" height=\"14\" background=\"1\">" + testing::floorRows(24) +
               "</level>";
    };
    const std::string wideWorld =
        testing::levels(3, wideRoom(0, 0) + wideRoom(1, 20000) + wideRoom(2, 40000));
    struct Case {
        std::string name;
        std::string levels; ///< empty: the game's own world
        std::vector<int> currents;
        bool smaller; ///< drawn below scale 1
    };
    const bool built = testing::hasBuiltLevels();
    std::vector<Case> cases = {{"wide world", wideWorld, {0, 2}, true}};
    if (built) cases.push_back({"our world", "", {42, 30, 6}, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTestGame g(c.levels);
        ASSERT_TRUE(g.enter(0));
        Play& play = *g.play;
        Game& game = g.game();
        Renderer renderer(g.canvas.renderer());
        g.t.ticks(60);
        const std::vector<int> explored(game.levelArray.size(), 1);
        game.saveFile->setLevelExplored(explored);
        for (int current : c.currents) {
            SCOPED_TRACE(current);
            game.saveFile->setLevelNumber(current);
            game.controlManager->p = true;
            g.t.ticks(kSlideTicks + 2);
            ASSERT_TRUE(play.paused->buttonsStarted);
            Paused& box = *play.paused;
            EXPECT_EQ(box.map.scaleX < 1, c.smaller);
            const double top = box.t->boundsIn(nullptr).bottom();
            const double bottom = box.resumeButton->boundsIn(nullptr).y;
            renderer.render(g.t.stage);
            for (std::size_t i = 0; i < box.roomArray.size(); ++i) {
                SCOPED_TRACE(i);
                const Image& room = *box.roomArray[i];
                const Point tl = box.map.localToGlobal({room.x, room.y - room.height});
                const Point br = box.map.localToGlobal({room.x + room.width, room.y});
                EXPECT_GE(tl.x, 0);
                EXPECT_LE(br.x, game.deviceWidth);
                EXPECT_GE(tl.y, top);
                EXPECT_LE(br.y, bottom);
                // The room's colour is on the screen just inside its top-left corner (a boss
                // room's skull covers its centre).
                const SoftwareCanvas::Pixel px =
                    g.canvas.pixel(static_cast<int>(tl.x) + 1, static_cast<int>(tl.y) + 1);
                if (static_cast<int>(i) == current) {
                    EXPECT_GT(px.g, 200);
                    EXPECT_LT(px.r, 60);
                } else {
                    EXPECT_GT(px.b, 100) << "an explored room is dark blue";
                    EXPECT_LT(px.g, 60);
                }
            }
            box.closeBox();
            g.t.ticks(kSlideTicks + 2);
            ASSERT_FALSE(play.pausedOpen);
        }
    }
}

TEST(DialogueBanner, PagesInTheOrderTextText2AndText3OnlyWithBoth) {
    struct Page {
        std::string text;
        std::string portrait;
        double portraitX, textX;
    };
    struct Case {
        const char* name;
        int type, type2;
        std::optional<std::string> text2, text3;
        std::vector<Page> pages;
    };
    const Page archer{"one", "iconArcher", -140, -94};
    const Case cases[] = {
        {"one page", 0, 0, {}, {}, {archer}},
        {"text2 by type2", 0, 2, "two", {}, {archer, {"two", "icon3", 142, -166}}},
        {"text3 without text2", 0, 1, {}, "three", {archer}},
        {"three pages",
         3,
         0,
         "two",
         "three",
         {{"one", "icon1", 142, -166},
          {"two", "iconArcher", -140, -94},
          {"three", "icon1", 142, -166}}},
    };
    BoxRun r;
    ASSERT_TRUE(r.ready);
    Play& play = r.play();
    TalkText& banner = r.banner();
    for (const Case& c : cases) {
        r.g.lm().openTalkText(c.type, "one", c.type2, c.text2, c.text3);
        ASSERT_TRUE(play.talkTextOpen) << c.name;
        EXPECT_TRUE(r.g.game().gamePaused);
        EXPECT_FALSE(play.pauseButtonOn);
        EXPECT_DOUBLE_EQ(banner.y, TalkText::kBannerY);
        // A touch held down turns a page on the 46th update of each page.
        r.control().touching = true;
        std::vector<Page> seen;
        const auto look = [&] {
            seen.push_back(
                {banner.t->text(), banner.pic->texture()->name, banner.pic->x, banner.t->x});
        };
        look();
        int updates = 0;
        while (banner.count >= 0 && updates < 500) {
            const int page = banner.textNumber;
            r.ticks(1);
            ++updates;
            if (banner.textNumber != page) {
                EXPECT_EQ(updates % (TalkText::kPageGuard + 1), 0) << c.name;
                look();
            }
        }
        ASSERT_EQ(seen.size(), c.pages.size()) << c.name;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].text, c.pages[i].text) << c.name << " page " << i + 1;
            EXPECT_EQ(seen[i].portrait, c.pages[i].portrait) << c.name << " page " << i + 1;
            EXPECT_EQ(seen[i].portraitX, c.pages[i].portraitX) << c.name;
            EXPECT_EQ(seen[i].textX, c.pages[i].textX) << c.name;
        }
        EXPECT_EQ(banner.pic->width, 64); // the portrait keeps the size it was built with
        // Closing: no page turns while it shrinks, and it is done 0.75 s later.
        r.ticks(kZoomTicks - 1);
        EXPECT_TRUE(play.talkTextOpen) << c.name;
        r.ticks(1);
        EXPECT_FALSE(play.talkTextOpen) << c.name;
        EXPECT_EQ(banner.parent(), nullptr);
        EXPECT_FALSE(r.g.game().gamePaused);
        EXPECT_TRUE(play.pauseButtonOn);
        r.control().touching = false;
    }
}

TEST(DialogueBanner, TalkCallsWhileABoxIsOpenWaitAndOpenAfterIt) {
    BoxRun r;
    ASSERT_TRUE(r.ready);
    Play& play = r.play();
    // A room intro arriving while the pause box is up waits for it.
    r.request();
    r.g.lm().openTalkText(0, "first");
    EXPECT_FALSE(play.talkTextOpen);
    EXPECT_EQ(play.queuedTalks(), 1u);
    // A second call while the first talk is shown waits for that one.
    r.request(); // closes the pause box
    r.ticks(kSlideTicks);
    EXPECT_FALSE(play.pausedOpen);
    ASSERT_TRUE(play.talkTextOpen);
    EXPECT_EQ(r.banner().t->text(), "first");
    EXPECT_TRUE(r.g.game().gamePaused);
    EXPECT_FALSE(play.pauseButtonOn);
    r.g.lm().openTalkText(1, "second");
    EXPECT_EQ(r.banner().t->text(), "first");
    r.control().touching = true;
    for (int i = 0; i < 200 && r.banner().t->text() == "first"; ++i)
        r.ticks(1);
    r.control().touching = false;
    EXPECT_TRUE(play.talkTextOpen);
    EXPECT_EQ(r.banner().t->text(), "second");
    EXPECT_EQ(r.banner().textNumber, 1);
    EXPECT_EQ(play.queuedTalks(), 0u);

    // The same for a talk that waits for the pause box.
    r.control().touching = true;
    for (int i = 0; i < 200 && play.talkTextOpen; ++i)
        r.ticks(1);
    r.control().touching = false;
    r.ticks(5);
    r.request();
    r.g.lm().openTalkText(0, "waits");
    r.box().closeBox();
    r.ticks(kSlideTicks);
    EXPECT_TRUE(play.talkTextOpen);
    EXPECT_EQ(r.banner().t->text(), "waits");
}

TEST(PlayBoxesScreenshots, PauseBoxWithTheWorldMapAndTheBanner) {
    SKARNEL_SKIP_WITHOUT_BUILT_LEVELS();
    PlayTestGame g("");
    ASSERT_TRUE(g.enter(0));
    Play& play = *g.play;
    Game& game = g.game();
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    Renderer renderer(g.canvas.renderer());
    g.t.ticks(60);

    // Room 6, a few rooms visited around it, two heart pieces.
    std::vector<int> explored(game.levelArray.size(), 0);
    for (int room : {0, 1, 2, 3, 4, 5, 14, 15, 31})
        explored[static_cast<std::size_t>(room)] = 1;
    game.saveFile->setLevelExplored(explored);
    game.saveFile->setLevelNumber(6);
    game.saveFile->setHeartPieces(2);
    game.controlManager->p = true;
    g.t.ticks(Paused::kSlideSeconds * 60 + 2);
    ASSERT_TRUE(play.pausedOpen);
    ASSERT_TRUE(play.paused->buttonsStarted);
    renderer.render(g.t.stage);
    EXPECT_TRUE(g.canvas.savePng((out / "pause_box.png").string()));
    // The current room's quad shows green at its centre (the map draws its baked copy).
    const Image& current = *play.paused->roomArray[6];
    const Point centre = play.paused->map.localToGlobal(
        {current.x + current.width / 2, current.y - current.height / 2});
    const SoftwareCanvas::Pixel px =
        g.canvas.pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(px.g, 200) << centre.x << "," << centre.y;
    EXPECT_LT(px.r, 60);
    // The world's map is taller than the room left above the buttons: it is raised to clear them.
    const Rect map = play.paused->map.boundsIn(nullptr);
    EXPECT_LE(map.bottom(), play.paused->resumeButton->boundsIn(nullptr).y);
    EXPECT_GT(map.y, play.paused->t->boundsIn(nullptr).bottom());

    play.paused->closeBox();
    g.t.ticks(Paused::kSlideSeconds * 60 + 2);
    ASSERT_FALSE(play.pausedOpen);
    // Lines the game speaks, with the archer's portrait on the left and the knight's on the right.
    struct Talk {
        int type;
        const char* text;
        const char* portrait;
        const char* file;
    };
    const Talk talks[] = {
        {0, "I must find another piece to complete this heart.", "iconArcher", "banner_archer.png"},
        {1, "Hahaha, no archer can destroy me!", "iconYellowKnight", "banner_knight.png"},
    };
    for (const Talk& talk : talks) {
        SCOPED_TRACE(talk.file);
        game.levelManager->openTalkText(talk.type, talk.text);
        g.t.ticks(TalkText::kPageGuard);
        renderer.render(g.t.stage);
        EXPECT_TRUE(g.canvas.savePng((out / talk.file).string()));
        const TalkText& banner = *play.talkText;
        // Every word is laid out: no line is dropped for want of room.
        std::string shown;
        for (const TextField::Line& line : banner.t->lines())
            shown += (shown.empty() ? "" : " ") + line.text;
        EXPECT_EQ(shown, talk.text);
        // The text and the portrait stand inside the banner, on opposite sides.
        const Rect box = banner.box->boundsIn(nullptr);
        const Rect text = banner.t->boundsIn(nullptr);
        const Rect portrait = banner.pic->boundsIn(nullptr);
        for (const Rect& r : {text, portrait}) {
            EXPECT_GE(r.x, box.x);
            EXPECT_LE(r.x + r.w, box.x + box.w);
            EXPECT_GE(r.y, box.y);
            EXPECT_LE(r.y + r.h, box.y + box.h);
        }
        EXPECT_EQ(banner.pic->texture()->name, talk.portrait);
        EXPECT_EQ(portrait.x < text.x, talk.type == 0) << "the archer speaks from the left";
        // The glyphs are drawn: the text's colour shows in the text's box.
        bool lettered = false;
        for (int y = static_cast<int>(text.y); y < text.y + text.h && !lettered; ++y) {
            for (int x = static_cast<int>(text.x); x < text.x + text.w && !lettered; ++x) {
                const SoftwareCanvas::Pixel p = g.canvas.pixel(x, y);
                lettered = ((std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b) ==
                           banner.t->colour;
            }
        }
        EXPECT_TRUE(lettered);
        game.controlManager->touching = true;
        for (int i = 0; i < 200 && play.talkTextOpen; ++i)
            g.t.tick();
        game.controlManager->touching = false;
        EXPECT_FALSE(play.talkTextOpen);
    }
}

} // namespace
} // namespace skarnel
