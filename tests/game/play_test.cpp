/*
 * Drives a play screen on a small one-room world tick by tick and checks frame order, pausing, the
 * HUD, the camera, the pause veil, the end sequence, teardown and wall turns. Each test builds its
 * own game, so nothing but the constant room text is shared. Most go in through enter(), which
 * leaves play running; the tests about the fade call changeState themselves and stop ticking while
 * the screen is still coming in. After that a test changes the save, the input or the managers,
 * ticks, and reads the result. Bodies and observers living on a test's stack are unhooked at its
 * end, because they die before the game does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayTestGame.hpp"
#include "managers/CollisionManager.hpp"
#include "managers/ControlManager.hpp"
#include "platform/Easing.hpp"
#include "platform/Trace.hpp"

namespace skarnel {
namespace {

using testing::PlayTestGame;

// A plain room of 24 x 14 tiles with a brick floor.
const std::string kPlainWorld =
    testing::levels(1, testing::room(0, 24, 14, 1, testing::floorRows(24)));

// Three probes write to one log: the room update, a collision listener inside the physics step,
// and the body's graphic update. Each entry carries the step count, so the log proves both the
// order within a frame and that a frame makes exactly one step.
TEST(PlayFrame, RunsTheRoomThenTheSecondInputPollThenTheStepThenThePictures) {
    PlayTestGame g(kPlainWorld);
    ASSERT_TRUE(g.enter());
    Play& play = *g.play;
    ControlManager& control = *g.game().controlManager;

    // A box resting on the floor: the pre-collision listener runs inside every step.
    CallbackType probeCb{"probe"};
    Body body;
    Shape box(Shape::Box{10, 10});
    box.setFilter({groups::PLAYER, groups::WORLD});
    body.attach(box);
    // The listener below is keyed on this type against the floor's, so contacts of other bodies
    // stay out of the log.
    body.addType(probeCb);
    body.setPosition({100, 246}); // overlaps the floor (top at 250) by one unit
    Image picture(nullptr);
    body.userData().graphic = &picture;

    std::vector<std::string> log;
    const auto stepNo = [&] { return std::to_string(play.space.stepCount()); };
    // Runs during the room update, before the step, so the count it logs is still that of the
    // previous frame.
    g.lm().updateObserver = [&] {
        log.push_back("room@" + stepNo());
        // A fresh press now is seen as a tap only after another input poll.
        control.release(1);
        control.press(1);
    };
    // The step has already raised the count when this runs. Seeing the tap here proves that input
    // was polled again between the room update and the step, since the press was made during the
    // room update.
    play.space.addPreCollisionListener(
        probeCb, g.game().collisionManager->floorCb, [&](const Contact&) {
            log.push_back(std::string("step@") + stepNo() + (control.b1Tap() ? "+tap" : "-tap"));
            // Uses up the tap, so a "+tap" in the next frame has to come from that frame's own
            // press.
            control.takeJumpTap();
            return PreAnswer::Accept;
        });
    body.userData().graphicUpdate = [&](Body& b) {
        log.push_back("picture@" + stepNo());
        Play::updateGraphics(b);
    };
    play.space.add(body);
    // Number of the first step to be logged. If 40 steps have run so far, the first frame must log
    // room@40, step@41+tap, picture@41.
    const std::uint64_t first = play.space.stepCount() + 1;

    g.t.ticks(3);
    std::vector<std::string> want;
    for (std::uint64_t n = first; n < first + 3; ++n) {
        want.push_back("room@" + std::to_string(n - 1));
        want.push_back("step@" + std::to_string(n) + "+tap");
        want.push_back("picture@" + std::to_string(n));
    }
    EXPECT_EQ(log, want);
    // The graphic is placed after the step, so it matches the body's position exactly instead of
    // trailing it by a frame.
    EXPECT_EQ(picture.x, body.position().x);
    EXPECT_EQ(picture.y, body.position().y);
    g.lm().updateObserver = nullptr;
    // The space refers to this local body, so it has to leave before the body goes out of scope.
    play.space.remove(body);
}

TEST(PlayFrame, PausedGameSkipsTheWorldAndTheBackKeyDoesNothing) {
    PlayTestGame g(kPlainWorld);
    ASSERT_TRUE(g.enter());
    Play& play = *g.play;
    const std::uint64_t steps = play.space.stepCount();
    g.t.tick();
    EXPECT_EQ(play.space.stepCount(), steps + 1);

    play.pauseState();
    g.t.ticks(5);
    // Five paused ticks add no step; the count still holds just the one from the running tick
    // above.
    EXPECT_EQ(play.space.stepCount(), steps + 1);
    play.resumeState();

    // The back key is cleared and does nothing, paused or not.
    for (bool pausedNow : {false, true}) {
        if (pausedNow) play.pauseState();
        g.game().backPushed = true;
        g.t.tick();
        EXPECT_FALSE(g.game().backPushed);
        EXPECT_EQ(g.game().gamePaused, pausedNow);
        EXPECT_FALSE(play.pausedOpen);
    }
    play.resumeState();
}

// The pause key is pressed again before each tick of the fade. The request has to be cleared every
// time without leaving a trace message, and the game stays in its paused state throughout,
// including the tick in which started() turns true.
TEST(PlayFrame, PauseRequestBeforeTheFadeInEndsIsDroppedSilently) {
    PlayTestGame g(kPlainWorld);
    ASSERT_TRUE(g.t.load());
    for (int i = 0; i < 120 && g.game().transitionRunning(); ++i)
        g.t.tick(); // the title fades in
    g.game().changeState(Game::PLAY_STATE, Game::FADE_TO_BLACK);
    auto* play = dynamic_cast<Play*>(g.game().current_state);
    ASSERT_NE(play, nullptr);
    TraceCapture traces;
    for (int i = 0; i < 50 && !play->started(); ++i) {
        g.game().controlManager->p = true;
        g.t.tick();
        EXPECT_FALSE(g.game().controlManager->p);
        EXPECT_TRUE(g.game().gamePaused);
    }
    EXPECT_EQ(traces.count("pause request"), 0);
}

TEST(PlayHud, StandsWhereTheDesignPlacesItAndShowsBombsOnceThereAreAny) {
    PlayTestGame g(kPlainWorld);
    ASSERT_TRUE(g.enter());
    Play& play = *g.play;
    const double w = g.game().deviceWidth;
    ASSERT_EQ(w, 480);

    for (int i = 1; i <= 6; ++i) {
        const Rect b = play.heart(i).bounds();
        // Hearts are 34 apart by their centres, from 18 for the first to 188 for the sixth.
        EXPECT_DOUBLE_EQ(b.x + b.w / 2, 18 + 34 * (i - 1)) << i;
        EXPECT_DOUBLE_EQ(b.y, 1) << i;
        EXPECT_FALSE(play.heart(i).touchable);
    }
    const Rect pause = play.pauseButton->bounds();
    EXPECT_DOUBLE_EQ(pause.x + pause.w, 477);
    EXPECT_DOUBLE_EQ(pause.y, 1);
    EXPECT_TRUE(play.pauseButton->enabled());
    EXPECT_EQ(play.bombImage.x, 360);
    EXPECT_EQ(play.bombImage.y, 10);
    EXPECT_EQ(play.bombText.x, 380);
    EXPECT_FALSE(play.world.touchable);
    struct Spot {
        Image* image;
        double x;
    };
    // Centres lie 74 apart within each group. The outermost ones keep 38 from the sides: 38 on the
    // left, and 480 - 442 = 38 on the right.
    for (const Spot& s : {Spot{&play.leftButtonImage, 38}, Spot{&play.rightButtonImage, 112},
                          Spot{&play.bombArrowImage, 294}, Spot{&play.attackButtonImage, 368},
                          Spot{&play.jumpButtonImage, 442}}) {
        const Rect b = s.image->bounds();
        EXPECT_DOUBLE_EQ(b.x + b.w / 2, s.x);
        EXPECT_DOUBLE_EQ(b.y + b.h / 2, 232);
    }

    // No bomb arrows yet: icon, counter and on-screen bomb button stay hidden.
    g.t.ticks(2);
    EXPECT_FALSE(play.bombText.visible);
    EXPECT_FALSE(play.bombImage.visible);
    EXPECT_FALSE(play.bombArrowImage.visible);
    // The first quiver: 5 of 5 on the next running frame, then the count follows.
    g.game().saveFile->setMaxBombArrows(5);
    g.game().saveFile->setBombArrows(5);
    g.t.tick();
    EXPECT_TRUE(play.bombText.visible);
    EXPECT_TRUE(play.bombImage.visible);
    EXPECT_TRUE(play.bombArrowImage.visible);
    EXPECT_EQ(play.bombText.text(), "5/5");
    // Count and capacity are read from the save again in a running frame, so no call to the HUD is
    // needed after a change.
    g.game().saveFile->setBombArrows(3);
    g.game().saveFile->setMaxBombArrows(10);
    g.t.tick();
    EXPECT_EQ(play.bombText.text(), "3/10");
}

TEST(PlayHud, TheBombButtonShowsItsEmptyPictureWheneverTheStockIsZero) {
    PlayTestGame g(kPlainWorld);
    ASSERT_TRUE(g.t.load());
    SaveRecord& save = *g.game().saveFile;
    // A quiver owned, every bomb arrow spent before the play screen starts.
    save.setMaxBombArrows(5);
    // Set before the screen exists, so the stock never drops to zero while play is watching. The
    // empty picture must come from the value itself, not from a change in it.
    save.setBombArrows(0);
    ASSERT_TRUE(g.enter());
    Play& play = *g.play;
    const Texture* empty = g.game().assets->texture("virtualButtonBombRed");
    const Texture* full = g.game().assets->texture("virtualButtonBomb");
    g.t.tick();
    EXPECT_TRUE(play.bombArrowImage.visible);
    EXPECT_EQ(play.bombArrowImage.texture(), empty);
    save.setBombArrows(2);
    g.t.tick();
    EXPECT_EQ(play.bombArrowImage.texture(), full);
    save.setBombArrows(0);
    g.t.tick();
    EXPECT_EQ(play.bombArrowImage.texture(), empty);
}

TEST(PlayHud, TheFadeIntoPlayShowsTheHeartsTheArcherEntersWith) {
    PlayTestGame g(kPlainWorld);
    ASSERT_TRUE(g.t.load());
    g.game().saveFile->setPlayerLife(4);
    for (int i = 0; i < 120 && g.game().transitionRunning(); ++i)
        g.t.tick();
    g.game().changeState(Game::PLAY_STATE, Game::FADE_TO_BLACK);
    auto* play = dynamic_cast<Play*>(g.game().current_state);
    ASSERT_NE(play, nullptr);
    // Stops at the first tick that puts the screen on the stage, well before play starts, so the
    // hearts are seen as the fade shows them.
    for (int i = 0; i < 120 && !play->parent(); ++i)
        g.t.tick();
    ASSERT_NE(play->parent(), nullptr);
    ASSERT_FALSE(play->started()) << "still fading in";
    const Texture* full = g.game().assets->texture("heartFull");
    for (int i = 1; i <= Play::kHeartCount; ++i) {
        EXPECT_EQ(play->heart(i).visible, i <= 4) << i;
        // With a capacity of four, the fourth heart is shown but empty: the archer enters with
        // three full ones.
        EXPECT_EQ(play->heart(i).texture() == full, i <= 3) << i;
    }
}

TEST(PlayHud, HeartsFollowTheArchersHeartsAndTheSavedCapacity) {
    PlayTestGame g(kPlainWorld);
    ASSERT_TRUE(g.enter());
    Play& play = *g.play;
    const Texture* full = g.game().assets->texture("heartFull");
    const Texture* empty = g.game().assets->texture("heartEmpty");
    const struct {
        int capacity; // the saved playerLife
        int life;
        int shown; // hearts visible
        int full;  // of them full
    } cases[] = {
        {3, 3, 3, 3}, {4, 2, 4, 2}, {6, 6, 6, 6},
        {5, 0, 5, 0}, {2, 2, 3, 2}, // a capacity below three still shows three
    };
    for (const auto& c : cases) {
        g.game().saveFile->setPlayerLife(c.capacity);
        g.game().life = c.life;
        g.t.tick();
        for (int i = 1; i <= Play::kHeartCount; ++i) {
            EXPECT_EQ(play.heart(i).visible, i <= c.shown)
                << c.capacity << "/" << c.life << " heart " << i;
            // The picture is checked on hidden hearts too: at 3/3, hearts four to six are
            // invisible and hold the empty one.
            EXPECT_EQ(play.heart(i).texture(), i <= c.full ? full : empty)
                << c.capacity << "/" << c.life << " heart " << i;
        }
    }
}

// The expected offsets put the focus at the stage's middle, 240 - x and 135 - y, and then clamp.
// In a room 960 wide, x stays within -480 to 0: focus 500 gives -260, while 900 gives -660 and is
// held at -480. In a room 540 high, y stays within 0 to 270: focus -260 gives 395 and is held at
// 270. A room 400 wide is centred at (480 - 400) / 2 = 40.
TEST(PlayCamera, ClampsToTheRoomAndPlacesSmallRoomsByTheirFloorAndCentre) {
    PlayTestGame g(kPlainWorld);
    ASSERT_TRUE(g.enter());
    Play& play = *g.play;
    Game& game = g.game();
    // Stage 480 x 270; rooms sit with their floor at world y 270.
    struct Case {
        int roomW, roomH;
        PhysicsVec focus;
        double x, y;
    };
    const Case cases[] = {
        {480, 270, {10, 10}, 0, 0}, // a room of the stage's size never moves
        {480, 270, {470, 260}, 0, 0},
        {960, 270, {100, 200}, 0, 0},    // wide: left edge
        {960, 270, {500, 200}, -260, 0}, // follows
        {960, 270, {900, 200}, -480, 0}, // right edge
        {480, 540, {240, 260}, 0, 0},    // tall: floor
        {480, 540, {240, 0}, 0, 135},    // follows upward
        {480, 540, {240, -260}, 0, 270}, // ceiling
        {400, 270, {10, 200}, 40, 0},    // narrower than the stage: centred wherever the focus is
        {400, 270, {390, 200}, 40, 0},
        {960, 200, {900, 0}, -480, 0}, // lower than the stage: floor stays at the bottom
        {960, 200, {100, 250}, 0, 0},
    };
    for (const Case& c : cases) {
        // The room size has to be in place before setCamera, which clamps against it.
        game.camMaxX = c.roomW;
        game.camMaxY = c.roomH;
        play.setCamera(c.focus);
        EXPECT_DOUBLE_EQ(play.world.x, c.x) << c.roomW << "x" << c.roomH << " at " << c.focus.x;
        EXPECT_DOUBLE_EQ(play.world.y, c.y) << c.roomW << "x" << c.roomH << " at " << c.focus.y;
    }

    // Each running frame clamps on the target's position after the step.
    game.camMaxX = 960;
    game.camMaxY = 270;
    Body target(BodyType::Kinematic);
    target.setPosition({700, 200});
    play.cameraTarget = &target;
    g.t.tick();
    // 240 - 700 = -460, inside the range of -480 to 0, so no clamping takes part here.
    EXPECT_DOUBLE_EQ(play.world.x, -460);
    // The target is a local body, so the camera must let go of it before the test ends.
    play.cameraTarget = nullptr;
}

TEST(PlayPauseVeil, DimsOnTheGlobalClockWithItsOwnQuadAndLeavesAfterwards) {
    PlayTestGame g(kPlainWorld);
    ASSERT_TRUE(g.enter());
    Play& play = *g.play;
    LevelManager& lm = g.lm();
    play.pauseState(); // the veil fades while the world is stopped
    lm.pauseFadeOut();
    ASSERT_EQ(lm.pauseVeil->parent(), &play.uiContainer);
    // Last child means drawn on top, so the veil dims the HUD as well.
    EXPECT_EQ(play.uiContainer.getChildIndex(*lm.pauseVeil), play.uiContainer.childCount() - 1);
    EXPECT_EQ(lm.black->parent(), nullptr);
    g.t.ticks(15);
    // The fade is linear over 30 ticks: half of 0.85 after 15, all of it after 30.
    EXPECT_NEAR(lm.pauseVeil->alpha, 0.425, 1e-9);
    g.t.ticks(15);
    EXPECT_NEAR(lm.pauseVeil->alpha, 0.85, 1e-9);
    lm.pauseFadeIn();
    g.t.ticks(29);
    // The veil stays attached through tick 29 of the fade back and is taken off in tick 30, not
    // before it has become fully clear.
    EXPECT_EQ(lm.pauseVeil->parent(), &play.uiContainer);
    g.t.tick();
    EXPECT_EQ(lm.pauseVeil->parent(), nullptr);
    EXPECT_NEAR(lm.pauseVeil->alpha, 0, 1e-9);
}

/// A screen that only exists (the title screen stand-in).
class ProbeScreen final : public Container, public IState {
public:
    void startState() override {}
    void update() override {}
    void destroy() override { removeFromParent(); }
};

// Counts the requests for the credits screen. The factory keeps a reference to it, so it must be
// declared before the game and outlive it.
struct Requests {
    int credits = 0;
};

// Counts and refuses the credits, puts the empty probe in place of the title, and passes other
// states on to the real factory, so play itself is the real screen.
Game::ScreenFactory countingFactory(Requests& requests) {
    return [&requests](Game& game, int state) -> std::unique_ptr<IState> {
        if (state == Game::CREDITS_STATE) {
            ++requests.credits;
            return nullptr; // the credits screen is not part of this test
        }
        if (state == Game::MENU_STATE) return std::make_unique<ProbeScreen>();
        return Game::makeScreen(game, state);
    };
}

TEST(PlayEndSequence, GrowsHoldsFadesAndAsksForTheCreditsOnce) {
    Requests requests;
    PlayTestGame g(kPlainWorld, countingFactory(requests));
    ASSERT_TRUE(g.enter());
    Play& play = *g.play;
    LevelManager& lm = g.lm();
    TextField& text = *lm.congratsText;

    lm.addCongratsText();
    ASSERT_EQ(text.parent(), &play.uiContainer);
    ASSERT_EQ(lm.black->parent(), &play.uiContainer);
    // The text has to lie above the black cover, or the later fade would hide it.
    EXPECT_GT(play.uiContainer.getChildIndex(text), play.uiContainer.getChildIndex(*lm.black));
    EXPECT_EQ(text.scaleX, 0);

    double highest = 0;
    int creditsAt = -1;
    int blackStartsAt = -1;
    for (int tick = 1; tick <= 400; ++tick) {
        // Made halfway through the growth. If it restarted the sequence, the scale would fall off
        // the curve checked below and the credits would come late.
        if (tick == 30) lm.addCongratsText(); // a second call changes nothing
        g.t.tick();
        if (tick < 60) {
            EXPECT_NEAR(text.scaleX, easing::elasticOut(tick / 60.0), 1e-9) << tick;
            EXPECT_EQ(text.scaleX, text.scaleY);
            highest = std::max(highest, text.scaleX);
        }
        if (tick == 60) {
            EXPECT_EQ(text.scaleX, 1);
        }
        if (blackStartsAt < 0 && lm.black->alpha > 0) blackStartsAt = tick;
        if (creditsAt < 0 && requests.credits > 0) {
            creditsAt = tick;
            // The credits may be asked for only once the cover is fully opaque, so the change of
            // screen is not seen.
            EXPECT_EQ(lm.black->alpha, 1);
        }
        if (creditsAt < 0) {
            EXPECT_EQ(text.parent(), &play.uiContainer) << tick;
        }
    }
    EXPECT_GT(highest, 1.2); // the elastic overshoot
    // 1 s growth, then 1 s hold: the black starts in the 121st frame, give or take the
    // frame in which the hold ends.
    EXPECT_NEAR(blackStartsAt, 120, 1);
    // ... and takes 1.5 s: the credits are asked for 3.5 s after the start.
    EXPECT_NEAR(creditsAt, 210, 1);
    // The loop runs on to tick 400, so a repeated request would have shown up by now.
    EXPECT_EQ(requests.credits, 1);
}

TEST(PlayEndSequence, LeavingPlayDuringTheHoldCancelsTheRest) {
    Requests requests;
    PlayTestGame g(kPlainWorld, countingFactory(requests));
    ASSERT_TRUE(g.enter());
    LevelManager& lm = g.lm();
    lm.addCongratsText();
    // 60 ticks of growth and 20 of the hold, so the black fade has not begun yet.
    g.t.ticks(80); // inside the 1 s hold on the global clock
    g.game().changeState(Game::MENU_STATE, Game::FADE_TO_BLACK);
    // Far longer than the 210 ticks of the whole sequence, so a timer that survived the change of
    // screen would have asked for the credits.
    g.t.ticks(400);
    EXPECT_EQ(requests.credits, 0);
    EXPECT_FALSE(lm.playLive());
    // The lent cover and text survive the screen, detached.
    EXPECT_EQ(lm.congratsText->parent(), nullptr);
    EXPECT_EQ(lm.black->parent(), nullptr);
    EXPECT_EQ(lm.level, nullptr);
    // Without a play screen the relays do nothing.
    lm.addCongratsText();
    lm.pauseFadeOut();
    EXPECT_EQ(lm.congratsText->parent(), nullptr);
    EXPECT_EQ(lm.pauseVeil->parent(), nullptr);
}

TEST(PlayTeardown, GivesTheRoomBackAndANewPlayScreenBuildsItAgain) {
    PlayTestGame g(kPlainWorld, [](Game& game, int state) -> std::unique_ptr<IState> {
        if (state == Game::MENU_STATE) return std::make_unique<ProbeScreen>();
        return Game::makeScreen(game, state);
    });
    ASSERT_TRUE(g.enter());
    // Leaves the veil attached and a third of the way through its fade, so teardown has something
    // in progress to take back.
    g.lm().pauseFadeOut();
    g.t.ticks(10);
    g.game().changeState(Game::MENU_STATE, Game::FADE_TO_BLACK);
    g.t.ticks(70);
    EXPECT_EQ(g.lm().level, nullptr);
    EXPECT_EQ(g.lm().pauseVeil->parent(), nullptr);
    // No timed work of the old room may stay on the game clock, where it could run against objects
    // that are gone.
    EXPECT_EQ(g.game().gameClock.size(), 0u);
    EXPECT_EQ(g.game().controlManager->play, nullptr);
    // The gone screen is forgotten: a late callback's spawn places nothing anywhere.
    EXPECT_EQ(g.lm().play, nullptr);
    g.lm().spawnSkeleton(100, -40);
    EXPECT_TRUE(g.lm().skeletonArray.empty());

    g.game().changeState(Game::PLAY_STATE, Game::FADE_TO_BLACK);
    // changeState sets the new screen at once, while the fade is still to come; started() turns
    // true only after the ticks below.
    auto* again = dynamic_cast<Play*>(g.game().current_state);
    ASSERT_NE(again, nullptr);
    g.t.ticks(70);
    ASSERT_TRUE(again->started());
    ASSERT_NE(g.lm().level, nullptr);
    EXPECT_EQ(g.lm().play, again);
    EXPECT_TRUE(again->space.contains(g.level().block));
    // The whole brick floor is a single collision shape, and a second one would mean the old
    // room's blocks were still there.
    EXPECT_EQ(g.level().blockShapes().size(), 1u);
}

// A wall may be made of several rectangles, so an enemy can touch it more than once in a step. The
// first call for a pair of enemy and wall answers true and repeats answer false until the next
// step; without that, two contacts would turn the enemy twice and leave it facing the wall.
TEST(CollisionManagerWallTurns, OneTurnPerEnemyAndWallInEachStep) {
    PlayTestGame g(kPlainWorld);
    ASSERT_TRUE(g.enter());
    CollisionManager& cm = *g.game().collisionManager;
    // Enemies are told apart by address alone, so plain integers can stand for them.
    int enemyA = 0;
    int enemyB = 0;
    Body wall(BodyType::Static);
    Body other(BodyType::Static);
    g.t.tick();
    EXPECT_TRUE(cm.firstWallTurn(&enemyA, &wall));
    EXPECT_FALSE(cm.firstWallTurn(&enemyA, &wall)); // the next rectangle of the same wall
    EXPECT_TRUE(cm.firstWallTurn(&enemyA, &other));
    EXPECT_TRUE(cm.firstWallTurn(&enemyB, &wall));
    g.t.tick();
    EXPECT_TRUE(cm.firstWallTurn(&enemyA, &wall)); // a new step
}

} // namespace
} // namespace skarnel
