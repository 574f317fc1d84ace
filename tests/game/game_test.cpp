/*
 * Checks how the game hands over from one screen to the next and how it starts up. The transition
 * tests give the game a factory of probe screens, which write the calls they get into a shared
 * journal stamped with the fixture's tick count, so a whole fade can be compared as a list of
 * lines. That count advances only through the fixture's tick(), so these tests must not tick the
 * game directly. The start-up tests look at loading, music and reported failures.
 */
#include <gtest/gtest.h>

#include "support/TestGame.hpp"

#include "platform/InputEvents.hpp"
#include "platform/Trace.hpp"

namespace skarnel {
namespace {

using testing::TestGame;

/// A screen that writes down when each of its calls came, in game ticks.
struct Journal {
    // Stays 0 until the fixture's first tick(), so calls made during set-up, or by a changeState
    // before that tick, are stamped 0.
    int tick = 0;
    std::vector<std::string> lines;
    void note(const std::string& who, const std::string& what) {
        lines.push_back(std::to_string(tick) + " " + who + " " + what);
    }
};

class ProbeScreen final : public Container, public IState {
public:
    ProbeScreen(Journal& j, std::string who) : journal(j), name_(std::move(who)) {
        journal.note(name_, "constructed");
        onAddedToStage([this] { journal.note(name_, "init"); });
    }
    void startState() override {
        journal.note(name_, "startState");
        started = true;
    }
    void update() override { ++updates; }
    void destroy() override { journal.note(name_, "destroy"); }
    Journal& journal;
    std::string name_;
    int updates = 0;
    bool started = false;
};

/// Probe screens for LOAD_STATE and MENU_STATE; the other ids have none.
Game::ScreenFactory probes(Journal& j, std::vector<ProbeScreen*>& made) {
    // The game owns the probe; `made` keeps a plain pointer, which must not be followed once a
    // transition has destroyed that screen. Journal and list are held by reference and have to
    // outlive the game.
    return [&j, &made](Game&, int state) -> std::unique_ptr<IState> {
        if (state != Game::LOAD_STATE && state != Game::MENU_STATE &&
            state != Game::OPTIONS_STATE) {
            return nullptr;
        }
        auto s = std::make_unique<ProbeScreen>(j, "screen" + std::to_string(state));
        made.push_back(s.get());
        return s;
    };
}

class GameTransitions : public ::testing::Test {
protected:
    void SetUp() override {
        t = std::make_unique<TestGame>(probes(journal, made));
        t->game->black = std::make_unique<Quad>(480, 270, 0);
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++journal.tick;
            t->tick();
        }
    }
    // Declared before the game, and so destroyed after it: the factory and the probes refer to the
    // journal and the list for as long as the game lives.
    Journal journal;
    std::vector<ProbeScreen*> made;
    std::unique_ptr<TestGame> t;
};

// The new screen is constructed at the request itself, joins the stage at tick 30 when the old one
// goes, and starts only once the fade in is over.
TEST_F(GameTransitions, FadeTakesThirtyPlusThirtyTicks) {
    ASSERT_EQ(made.size(), 1u); // the first screen, without a transition
    t->game->changeState(Game::MENU_STATE, Game::FADE_TO_BLACK);
    ASSERT_EQ(made.size(), 2u);
    tick(60);
    const std::vector<std::string> expected = {
        "0 screen0 constructed", "0 screen0 init",     "0 screen0 startState",
        "0 screen1 constructed", "30 screen0 destroy", "30 screen1 init",
        "60 screen1 startState",
    };
    EXPECT_EQ(journal.lines, expected);
    EXPECT_EQ(made[1]->updates, 60); // updated from the change on, before its init
    EXPECT_EQ(t->game->current_state, made[1]);
    EXPECT_EQ(t->game->childCount(), 1);
}

TEST_F(GameTransitions, BackKeyOnlyBetweenFades) {
    t->input.pressKey(KEY_BACK); // the first screen came without a fade: no back key
    t->input.releaseKey(KEY_BACK);
    EXPECT_FALSE(t->game->backPushed);
    t->game->changeState(Game::MENU_STATE, Game::FADE_TO_BLACK);
    // 59 ticks stop one short of the 30 + 30 of the fade. No press among them may be remembered,
    // or the flag would already be set when it ends.
    for (int i = 0; i < 59; ++i) {
        t->input.pressKey(KEY_BACK);
        t->input.releaseKey(KEY_BACK);
        tick();
    }
    EXPECT_FALSE(t->game->backPushed);
    tick(); // the fade in ends
    t->input.pressKey(KEY_BACK);
    EXPECT_TRUE(t->game->backPushed);
    t->game->changeState(Game::OPTIONS_STATE, Game::FADE_TO_BLACK);
    EXPECT_FALSE(t->game->backPushed);
}

TEST_F(GameTransitions, RequestsDuringAFadeOrWithoutAScreenAreIgnored) {
    TraceCapture traces;
    t->game->changeState(Game::GAMEOVER_STATE, Game::FADE_TO_BLACK);
    EXPECT_EQ(made.size(), 1u);
    t->game->changeState(Game::MENU_STATE, Game::FADE_TO_BLACK);
    tick(10);
    t->game->changeState(Game::OPTIONS_STATE, Game::FADE_TO_BLACK);
    // 10 + 50 ticks complete the accepted fade. Had the request at tick 10 been taken or queued, a
    // third probe would exist by now.
    tick(50);
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(t->game->current_state, made[1]);
    EXPECT_EQ(traces.count("ignored"), 2);
    t->game->changeState(Game::OPTIONS_STATE, Game::FADE_TO_BLACK); // after the fade: taken
    EXPECT_EQ(made.size(), 3u);
}

TEST(GameStart, LoadsTheFixtureWorldAndResumesMusicAfterActivation) {
    TestGame t;
    for (int i = 0; i < 120 && !t.game->gameLoaded; ++i)
        t.tick();
    ASSERT_TRUE(t.game->gameLoaded);
    EXPECT_TRUE(t.failures.empty());
    EXPECT_EQ(t.game->levelArray.size(), 1u);
    EXPECT_EQ(t.game->saveFile->levelExplored(), std::vector<int>{1});
    EXPECT_EQ(t.game->deviceWidth, 480);
    ASSERT_TRUE(t.game->musicChannel);
    // 6 ticks are 0.1 s of play, past the 0.05 s asked for and short of the track's 0.25 s.
    t.ticks(6);
    const double before = t.game->musicChannel->position();
    EXPECT_GT(before, 0.05);
    t.game->handleDeactivate();
    t.ticks(600); // ten seconds away: nothing moves
    t.game->handleActivate();
    EXPECT_NEAR(t.game->musicChannel->position(), before, 1e-9);
    t.ticks(30); // the fixture track is 0.25 s long: it comes round again
    EXPECT_TRUE(t.game->musicChannel->playing());
}

TEST(GameStart, MissingAssetFolderEndsStartUpWithOneLine) {
    TestGame t({}, testing::Assets::None);
    ASSERT_EQ(t.failures.size(), 1u);
    EXPECT_NE(t.failures[0].find("assets/load"), std::string::npos) << t.failures[0];
}

} // namespace
} // namespace skarnel
