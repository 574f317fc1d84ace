#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "code/SaveRecord.hpp"
#include "objects/Background.hpp"
#include "platform/GamePad.hpp"
#include "platform/InputEvents.hpp"
#include "platform/Renderer.hpp"
#include "platform/SoftwareCanvas.hpp"
#include "platform/Stage.hpp"
#include "platform/Trace.hpp"
#include "states/HowToPlay.hpp"
#include "states/Menu.hpp"
#include "states/Play.hpp"
#include "support/ScreenRun.hpp"
#include "support/TestGame.hpp"

namespace skarnel {
namespace {

using testing::Assets;
using testing::ScreenRun;
using testing::TestGame;

constexpr int kFadeTicks = 30; // one half of the fade at 60 ticks per second

TEST(TitleScreen, AFreshRunReachesItAndItsOpeningLeavesTheButtonsClosedUntilTheWordsMeet) {
    ScreenRun r;
    ASSERT_TRUE(r.t.load());
    Menu* menu = r.startedScreen<Menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(r.t.game->gamePaused);
    EXPECT_EQ(r.traces.count("changeState -> 1"), 1);
    // The backdrop is shown in the screen's first child.
    ASSERT_EQ(menu->childAt(0), &menu->backgroundContainer);
    EXPECT_EQ(r.t.game->levelManager->background->container, &menu->backgroundContainer);

    // Closed buttons cannot be hit: a tap on PLAY does nothing.
    EXPECT_EQ(menu->startButton->scaleX, 0);
    EXPECT_TRUE(menu->startButton->enabled());
    r.tapAt(240, 175);
    EXPECT_EQ(r.screen<Menu>(), menu);
    EXPECT_FALSE(r.t.game->transitionRunning());

    // 0.65 s after the start the words have met in the middle and the buttons begin to open.
    r.t.ticks(39 - 2);
    EXPECT_EQ(menu->skarTitle->x, 240);
    EXPECT_EQ(menu->wizardTitle->x, 240);
    EXPECT_LT(menu->staffImage->x, 240);
    r.t.ticks(70);
    EXPECT_EQ(menu->startButton->scaleX, 1);
    EXPECT_EQ(menu->optionsButton->scaleX, 1);
    EXPECT_EQ(menu->staffImage->x, 244);
    const Rect play = menu->startButton->picture().boundsIn(nullptr);
    EXPECT_EQ(play.x + play.w / 2, 240);
    EXPECT_EQ(play.y + play.h / 2, 175);
}

TEST(TitleScreen, WithAControllerAtItsBuildPlayIsMarkedAndTheButtonsNeverSpring) {
    ScreenRun r;
    r.t.pads.attachSilently(kStandardPadName, standardPadControlIds());
    ASSERT_TRUE(r.t.load());
    Menu* menu = r.startedScreen<Menu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->controllerAdded);
    r.t.ticks(120);
    EXPECT_EQ(menu->startButton->scaleX, 1);
    EXPECT_EQ(menu->startButton->scaleY, 1);
    EXPECT_EQ(menu->optionsButton->scaleX, 0.8);
    EXPECT_EQ(menu->optionsButton->scaleY, 0.8);
}

TEST(TitleScreen, AControllerAloneCanChooseAndConfirm) {
    ScreenRun r;
    GameInputDevice& pad = r.t.pads.attachSilently(kStandardPadName, standardPadControlIds());
    ASSERT_TRUE(r.t.load());
    Menu* menu = r.startedScreen<Menu>();
    ASSERT_NE(menu, nullptr);
    r.t.pads.set(pad, "BUTTON_17", 1); // down: OPTIONS is marked
    r.t.ticks(2);
    r.t.pads.set(pad, "BUTTON_17", 0);
    EXPECT_EQ(menu->buttonSelected, 2);
    EXPECT_EQ(menu->optionsButton->scaleX, 1);
    EXPECT_EQ(menu->startButton->scaleX, 0.8);
    r.t.pads.set(pad, "BUTTON_16", 1); // and up again: PLAY, after the cooldown
    r.t.ticks(25);
    r.t.pads.set(pad, "BUTTON_16", 0);
    EXPECT_EQ(menu->buttonSelected, 1);
    r.t.ticks(25);
    r.t.pads.set(pad, "BUTTON_4", 1); // A confirms: a first run goes to how-to-play
    r.t.ticks(2);
    r.t.pads.set(pad, "BUTTON_4", 0);
    EXPECT_TRUE(r.t.game->transitionRunning());
    EXPECT_NE(r.startedScreen<HowToPlay>(), nullptr);
}

TEST(TitleScreen, TheBackKeyQuitsOnlyOnceTheFadeInHasEnded) {
    ScreenRun r;
    ASSERT_TRUE(r.t.load());
    r.t.ticks(kFadeTicks + 5); // the title screen is fading in
    ASSERT_NE(r.screen<Menu>(), nullptr);
    r.key(KEY_BACK);
    ASSERT_NE(r.startedScreen<Menu>(), nullptr);
    r.t.tick();
    EXPECT_EQ(r.t.quits, 0);
    r.key(KEY_BACK);
    EXPECT_EQ(r.t.quits, 1);
    EXPECT_FALSE(r.t.game->backPushed);
}

TEST(TitleScreen, FirstPlayGoesThroughHowToPlayWhichClearsTheFlagAndAsksForPlay) {
    ScreenRun r;
    ASSERT_TRUE(r.t.load());
    Menu* menu = r.startedScreen<Menu>();
    ASSERT_NE(menu, nullptr);
    r.t.ticks(110); // the buttons are open
    r.tap(*menu->startButton);
    EXPECT_FALSE(menu->startButton->enabled());
    EXPECT_TRUE(r.t.game->transitionRunning());

    HowToPlay* how = r.startedScreen<HowToPlay>();
    ASSERT_NE(how, nullptr);
    EXPECT_EQ(how->menuButton->label().text(), "PLAY");
    // The backdrop moved over, now as the plain sky.
    EXPECT_EQ(r.t.game->levelManager->background->container, &how->backgroundContainer);
    EXPECT_EQ(r.t.game->levelManager->background->batch().stampCount(), 1u);
    EXPECT_EQ(r.disk().firstPlay(), true);

    r.tap(*how->menuButton);
    EXPECT_EQ(r.t.game->saveFile->firstPlay(), false);
    EXPECT_EQ(r.disk().firstPlay(), false);
    EXPECT_EQ(r.traces.count("changeState -> 2"), 1);
    // The button is disarmed: a second press during the fade asks for nothing.
    r.key(KEY_Z);
    r.t.ticks(5);
    EXPECT_EQ(r.traces.count("changeState -> 2"), 1);
    EXPECT_NE(r.startedScreen<Play>(), nullptr);
}

TEST(TitleScreen, PlayAfterTheFirstRunAsksForPlayAndTheTitleFlushesOnLeaving) {
    ScreenRun r;
    ASSERT_TRUE(r.t.load());
    Menu* menu = r.startedScreen<Menu>();
    ASSERT_NE(menu, nullptr);
    r.t.game->saveFile->setFirstPlay(false); // in memory only
    r.t.ticks(110);
    r.tap(*menu->startButton);
    EXPECT_EQ(r.traces.count("changeState -> 2"), 1); // straight into play
    ASSERT_NE(r.startedScreen<Play>(), nullptr);
    EXPECT_EQ(r.disk().firstPlay(), false); // the title flushed on leaving

    // A later visit of the how-to-play screen offers BACK.
    r.t.game->changeState(Game::HOWTOPLAY_STATE, Game::FADE_TO_BLACK);
    ASSERT_NE(r.startedScreen<HowToPlay>(), nullptr);
    EXPECT_EQ(r.screen<HowToPlay>()->menuButton->label().text(), "BACK");
}

TEST(HowToPlayScreen, EveryWayOutGoesWhereTheFirstRunFlagSays) {
    enum class Way { Button, KeyX, KeyO, Back };
    struct Case {
        bool firstPlay;
        Way way;
        int target;
    };
    const Case cases[] = {
        {true, Way::Button, Game::PLAY_STATE}, {false, Way::Button, Game::OPTIONS_STATE},
        {true, Way::KeyX, Game::PLAY_STATE},   {false, Way::KeyO, Game::OPTIONS_STATE},
        {true, Way::Back, Game::MENU_STATE},   {false, Way::Back, Game::OPTIONS_STATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstPlay) + " way " +
                     std::to_string(static_cast<int>(c.way)));
        ScreenRun r;
        ASSERT_TRUE(r.t.load());
        ASSERT_NE(r.startedScreen<Menu>(), nullptr);
        r.t.game->saveFile->setFirstPlay(c.firstPlay);
        r.t.game->saveFile->flush();
        r.t.game->changeState(Game::HOWTOPLAY_STATE, Game::FADE_TO_BLACK);
        // A tap during the fade-in does nothing.
        r.t.ticks(kFadeTicks + 5);
        r.key(KEY_X);
        HowToPlay* how = r.startedScreen<HowToPlay>();
        ASSERT_NE(how, nullptr);
        EXPECT_EQ(r.traces.count("changeState -> 8"), 1);
        r.t.ticks(20); // the early tap has ended
        const int requestsBefore = r.traces.count("changeState");

        switch (c.way) {
        case Way::Button:
            r.tap(*how->menuButton);
            break;
        case Way::KeyX:
            r.key(KEY_X);
            break;
        case Way::KeyO:
            r.key(KEY_O);
            break;
        case Way::Back:
            r.key(KEY_BACK);
            break;
        }
        const std::string asked = "changeState -> " + std::to_string(c.target);
        const std::string ignored = "changeState(" + std::to_string(c.target) + ") ignored";
        EXPECT_EQ(r.traces.count(asked) + r.traces.count(ignored),
                  c.target == Game::MENU_STATE ? 2 : 1);
        EXPECT_EQ(r.traces.count("changeState") - requestsBefore, 1);
        EXPECT_FALSE(how->menuButton->enabled());
        EXPECT_EQ(r.disk().firstPlay(), false);
        if (c.target == Game::MENU_STATE) {
            EXPECT_NE(r.startedScreen<Menu>(), nullptr);
        }
    }
}

/// Each icon of the rows stands clear of the words beside it: the icons inside a text sit in
/// its blanks with room on both sides, the move arrows and the pause icon before their words.
TEST(HowToPlayScreen, EveryIconStandsClearOfTheWordsBesideIt) {
    ScreenRun r;
    HowToPlay* how = r.open<HowToPlay>(Game::HOWTOPLAY_STATE);
    ASSERT_NE(how, nullptr);
    struct Row {
        const char* name;
        const Image* icon;
        const TextField* text;
        int glyphsBefore; ///< drawn glyphs of the words left of the icon
    };
    const Row rows[] = {
        {"move", how->rightArrow.get(), how->moveText.get(), 0},
        {"jump", how->upArrow.get(), how->jumpText.get(), 3},
        {"aim", how->holdAttack.get(), how->holdAttackText.get(), 4},
        {"shoot", how->releaseAttack.get(), how->releaseAttackText.get(), 7},
        {"bomb", how->bomb.get(), how->bombText.get(), 3},
        {"pause", how->pause.get(), how->pauseText.get(), 0},
    };
    // A clear gap: two of the font's pixels at the rows' size, twice the room between two
    // letters of a word (the letters' own boxes carry that room on their right).
    const double clearance = 2 * how->jumpText->scale();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Rect icon = row.icon->boundsIn(nullptr);
        const auto& glyphs = row.text->glyphs();
        ASSERT_GT(glyphs.size(), static_cast<std::size_t>(row.glyphsBefore));
        const double fieldX = row.text->boundsIn(nullptr).x;
        if (row.glyphsBefore > 0) {
            const Rect& before = glyphs[static_cast<std::size_t>(row.glyphsBefore - 1)].rect;
            EXPECT_GE(icon.x - (fieldX + before.right()), clearance);
        }
        const Rect& after = glyphs[static_cast<std::size_t>(row.glyphsBefore)].rect;
        EXPECT_GE(fieldX + after.x - icon.right(), clearance);
    }
    // The two move arrows do not touch each other.
    EXPECT_GE(how->rightArrow->boundsIn(nullptr).x - how->leftArrow->boundsIn(nullptr).right(), 0);
}

/// The backdrop alone, on stages of several shapes.
TEST(MenuBackdrop, TheTitleSceneCoversTheStageWithEarthTentAndTreeAtRotationZero) {
    struct Case {
        int w, h;
        std::size_t skyTiles, columns, fillRows;
    };
    const Case cases[] = {{480, 270, 1, 24, 6}, {540, 270, 2, 27, 6}, {480, 360, 2, 24, 8}};
    TestGame t({}, Assets::Built);
    ASSERT_TRUE(t.load());
    LevelManager& lm = *t.game->levelManager;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        t.game->deviceWidth = c.w;
        t.game->deviceHeight = c.h;
        Background bg(*t.game);
        // The room builder leaves its own rotations on the shared stamps.
        lm.oneSide2Dirt.rotation = 1.0;
        lm.center1Dirt.rotation = 2.0;
        Container screen;
        bg.add(Game::MENU_STATE, screen);
        EXPECT_EQ(bg.container, &screen);
        EXPECT_EQ(screen.childAt(screen.childCount() - 1), &bg.backgroundContainer);
        EXPECT_EQ(bg.backgroundContainer.y, c.h);

        const auto& stamps = bg.batch().stamps();
        ASSERT_EQ(stamps.size(), c.skyTiles + c.columns * (1 + c.fillRows) + 2);
        // The top earth row: its first tile's top-left on the middle line at the left edge,
        // unrotated; the last column reaches the right edge.
        const auto& first = stamps[c.skyTiles];
        EXPECT_NEAR(first.corners[0].x, 0, 1e-9);
        EXPECT_NEAR(first.corners[0].y, -c.h / 2.0, 1e-9);
        EXPECT_NEAR(first.corners[2].x, 20, 1e-9);
        EXPECT_NEAR(first.corners[2].y, -c.h / 2.0 + 20, 1e-9);
        EXPECT_GE(stamps[c.skyTiles + c.columns - 1].corners[2].x, c.w);
        // The last fill row reaches past the stage's bottom edge (y 0 in the backdrop).
        const auto& lastFill = stamps[c.skyTiles + c.columns * (1 + c.fillRows) - 1];
        EXPECT_NEAR(lastFill.corners[2].x - lastFill.corners[0].x, 20, 1e-9);
        EXPECT_GE(lastFill.corners[2].y, 0);
        // Tent and tree stand on the earth, 185 left of and 155 right of the centre line.
        const auto standsAt = [](const QuadBatch::Stamp& s) {
            return Point{(s.corners[2].x + s.corners[3].x) / 2, s.corners[2].y};
        };
        const Point tent = standsAt(stamps[stamps.size() - 2]);
        const Point tree = standsAt(stamps.back());
        EXPECT_NEAR(tent.x, c.w / 2.0 - 185, 1e-9);
        EXPECT_NEAR(tree.x, c.w / 2.0 + 155, 1e-9);
        EXPECT_NEAR(tent.y, -c.h / 2.0, 1e-9);
        EXPECT_NEAR(tree.y, -c.h / 2.0, 1e-9);
        for (const auto& s : stamps)
            EXPECT_FALSE(s.smoothing);

        // Another screen gets the plain sky, drawn afresh; the title scene comes back after.
        bg.remove();
        EXPECT_EQ(bg.container, nullptr);
        EXPECT_EQ(screen.childCount(), 0);
        bg.add(Game::OPTIONS_STATE, screen);
        EXPECT_EQ(bg.batch().stampCount(), c.skyTiles);
        bg.remove();
        bg.add(Game::MENU_STATE, screen);
        EXPECT_EQ(bg.batch().stampCount(), stamps.size());
        bg.remove();
    }
    t.game->deviceWidth = 480;
    t.game->deviceHeight = 270;
}

/// The backdrop drawn on stages of odd heights and of shapes taller than 16:9, as a player
/// sees it: the sky above the first row of tiles is one plain colour (no second band of
/// horizon, no seam), and the title scene's earth rows meet on whole units.
TEST(MenuBackdrop, TallAndOddStagesShowPlainSkyAboveTheTileAndEarthWithoutAGap) {
    SoftwareCanvas canvas(480, 360); // the tallest stage of the cases
    TestGame t({}, Assets::Built, false);
    t.platform.renderer = canvas.renderer();
    t.stage.addChild(*t.game);
    ASSERT_TRUE(t.load());
    Renderer renderer(canvas.renderer());
    struct Case {
        int w, h;
    };
    // 1024 x 600 and 2732 x 2048 screens, 4:3, 5:3, and a wide one.
    const Case cases[] = {{480, 281}, {480, 359}, {480, 360}, {480, 288}, {480, 270}, {540, 270}};
    for (const Case& c : cases) {
        for (int state : {Game::MENU_STATE, Game::OPTIONS_STATE}) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " state " +
                         std::to_string(state));
            t.game->deviceWidth = c.w;
            t.game->deviceHeight = c.h;
            Background bg(*t.game);
            Stage stage(c.w, c.h);
            Container screen;
            stage.addChild(screen);
            bg.add(state, screen);
            renderer.render(stage);

            // Every pixel above the tile's top row has the colour of that row (the tree of
            // the title scene may reach up there).
            const int tileTop = c.h - static_cast<int>(Background::kSkyTileHeight);
            if (tileTop > 0) {
                const SoftwareCanvas::Pixel sky = canvas.pixel(0, tileTop);
                const auto& stamps = bg.batch().stamps();
                const bool title = state == Game::MENU_STATE;
                const double treeLeft = title ? stamps.back().corners[0].x : c.w;
                const double treeRight = title ? stamps.back().corners[1].x : c.w;
                int odd = 0;
                for (int y = 0; y < tileTop; ++y) {
                    for (int x = 0; x < c.w; ++x) {
                        if (x + 1 > treeLeft && x < treeRight) continue;
                        if (!(canvas.pixel(x, y) == sky)) ++odd;
                    }
                }
                EXPECT_EQ(odd, 0);
            }

            if (state == Game::MENU_STATE) {
                // The top earth row ends where the fill begins; both and the feet of the
                // tent and the tree lie on whole units.
                const auto& stamps = bg.batch().stamps();
                const std::size_t skyStamps =
                    tileTop > 0 ? 2 * ((c.w + 479) / 480) : (c.w + 479) / 480;
                const std::size_t columns = static_cast<std::size_t>((c.w + 19) / 20);
                ASSERT_GT(stamps.size(), skyStamps + columns + 2);
                const auto& top = stamps[skyStamps];
                const auto& fill = stamps[skyStamps + columns];
                EXPECT_EQ(top.corners[2].y, fill.corners[0].y);
                int offGrid = 0;
                for (const auto& stamp : stamps) {
                    for (const Point& p : stamp.corners) {
                        if (p.y != std::round(p.y)) ++offGrid;
                    }
                }
                EXPECT_EQ(offGrid, 0);
                const auto& tent = stamps[stamps.size() - 2];
                EXPECT_EQ(tent.corners[2].y, top.corners[0].y);
                EXPECT_EQ(stamps.back().corners[2].y, top.corners[0].y);
            }
            bg.remove();
        }
    }
    t.game->deviceWidth = 480;
    t.game->deviceHeight = 270;
}

} // namespace
} // namespace skarnel
