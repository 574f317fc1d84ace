// The options, sound options, credits and data screens: where each control leads, the
// controller selection, the sound levels, the link icons and the two yes/no boxes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "objects/Background.hpp"
#include "platform/GamePad.hpp"
#include "states/Credits.hpp"
#include "states/Data.hpp"
#include "states/HowToPlay.hpp"
#include "states/Options.hpp"
#include "states/SoundOptions.hpp"
#include "support/SaveSlots.hpp"
#include "support/ScopedEnv.hpp"
#include "support/ScreenRun.hpp"

namespace skarnel {
namespace {

using testing::ScreenRun;

// 0.15 s and 1 s come to 1.15 × 60 = 69 ticks, so 75 leaves six to spare. Tests run this long
// before they tap, because a shut column ignores presses.
constexpr int kColumnOpenTicks = 75; // 0.15 s delay and the 1 s opening, at 60 ticks a second
// 0.5 × 60 = 30 exactly, without the spare ticks of the column's constant.
constexpr int kSlideTicks = 30;      // a box's 0.5 s slide

// Builds the full trace text for one target, so state 3 gives "changeState -> 3". Counting the
// bare "changeState" instead takes in requests for every target.
std::string asked(int state) { return "changeState -> " + std::to_string(state); }

/// True when the last call played an effect: every effect replaces the root's effects channel.
struct EffectWatch {
    const Game& game;
    // Kept only as an address to compare and not dereferenced, as the channel may be gone by then.
    // It has to be declared after the game reference because its initializer reads it.
    const SoundChannel* before = game.sfxChannel.get();
    bool played() const { return game.sfxChannel && game.sfxChannel.get() != before; }
};

// ---------------------------------------------------------------------------------------
// Screen flow

TEST(MenuScreens, EveryControlLeadsWhereTheScreenFlowSays) {
    enum class From { Options, Sound, Credits, Data };
    struct Case {
        const char* name;
        From from;
        // A function rather than a pointer, because each case opens a new screen and its buttons
        // do not exist yet when the table is built.
        std::function<Button*(IState*)> button; // null: the back key
        int target;
        bool effect;
    };
    // The table's lambdas capture this one by reference, so it has to be declared before the table
    // and live as long.
    auto options = [](IState* s) { return dynamic_cast<Options*>(s); };
    // The back key differs between screens: on the options and data screens it plays an effect, on
    // the sound and credits screens it leaves silently. Each on-screen button plays one.
    const Case cases[] = {
        {"options HOW TO PLAY", From::Options,
         [&](IState* s) { return options(s)->howToPlayButton.get(); }, Game::HOWTOPLAY_STATE, true},
        {"options SOUNDS", From::Options, [&](IState* s) { return options(s)->soundButton.get(); },
         Game::SOUND_STATE, true},
        {"options CREDITS", From::Options,
         [&](IState* s) { return options(s)->creditsButton.get(); }, Game::CREDITS_STATE, true},
        {"options DATA", From::Options, [&](IState* s) { return options(s)->dataButton.get(); },
         Game::DATA_STATE, true},
        {"options MENU", From::Options, [&](IState* s) { return options(s)->menuButton.get(); },
         Game::MENU_STATE, true},
        {"options back key", From::Options, nullptr, Game::MENU_STATE, true},
        {"sound BACK", From::Sound,
         [](IState* s) { return dynamic_cast<SoundOptions*>(s)->menuButton.get(); },
         Game::OPTIONS_STATE, true},
        {"sound back key", From::Sound, nullptr, Game::OPTIONS_STATE, false},
        {"credits BACK", From::Credits,
         [](IState* s) { return dynamic_cast<Credits*>(s)->menuButton.get(); }, Game::OPTIONS_STATE,
         true},
        {"credits back key", From::Credits, nullptr, Game::OPTIONS_STATE, false},
        {"data BACK", From::Data,
         [](IState* s) { return dynamic_cast<Data*>(s)->menuButton.get(); }, Game::OPTIONS_STATE,
         true},
        {"data back key", From::Data, nullptr, Game::OPTIONS_STATE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A run for each case keeps traces, save and screens of one case out of the counts of the
        // next.
        ScreenRun r;
        IState* screen = nullptr;
        switch (c.from) {
        case From::Options:
            screen = r.open<Options>(Game::OPTIONS_STATE);
            break;
        case From::Sound:
            screen = r.open<SoundOptions>(Game::SOUND_STATE);
            break;
        case From::Credits:
            screen = r.open<Credits>(Game::CREDITS_STATE);
            break;
        case From::Data:
            screen = r.open<Data>(Game::DATA_STATE);
            break;
        }
        ASSERT_NE(screen, nullptr);
        r.t.ticks(kColumnOpenTicks);
        // Opening the screen has already traced state changes, possibly to the very target of the
        // case, so the checks below compare differences and not totals.
        const int requestsBefore = r.traces.count("changeState");
        const int targetBefore = r.traces.count(asked(c.target));
        EffectWatch effect{*r.t.game};
        Button* button = c.button ? c.button(screen) : nullptr;
        if (button) {
            r.tap(*button);
            EXPECT_FALSE(button->enabled());
            // A second tap during the fade-out does nothing.
            r.tap(*button);
        } else {
            // The second press falls into the fade-out and must not ask again; the difference of
            // exactly one below would turn into two.
            r.key(KEY_BACK);
            r.key(KEY_BACK);
            EXPECT_FALSE(r.t.game->backPushed);
        }
        EXPECT_EQ(effect.played(), c.effect);
        // The two counts work together: one request of any kind and one for the target mean that
        // nothing else was asked for.
        EXPECT_EQ(r.traces.count("changeState") - requestsBefore, 1);
        EXPECT_EQ(r.traces.count(asked(c.target)) - targetBefore, 1);
        r.t.ticks(70); // the whole fade: the screen is destroyed, the backdrop moved on
        // The old screen is gone by now, so its pointer serves only as an address and must not be
        // dereferenced.
        ASSERT_NE(r.t.game->current_state, screen);
        EXPECT_NE(r.t.game->levelManager->background->container, nullptr);
    }
}

TEST(MenuScreens, HowToPlayFromTheOptionsEndsTheFirstRunSoItShowsBack) {
    // Both starting values are run, because the tap writes to the disk only when the flag is still
    // set.
    for (const bool firstPlay : {true, false}) {
        SCOPED_TRACE(firstPlay);
        ScreenRun r;
        Options* options = r.open<Options>(Game::OPTIONS_STATE);
        ASSERT_NE(options, nullptr);
        r.t.game->saveFile->setFirstPlay(firstPlay);
        r.t.game->saveFile->flush();
        // Set after the flush, so the disk still holds level 0. Finding 7 there later proves that
        // the tap wrote the record, and finding 0 proves that it left the file alone.
        r.t.game->saveFile->setLevelNumber(7); // in memory only
        r.t.ticks(kColumnOpenTicks);
        r.tap(*options->howToPlayButton);
        // Written and flushed before the fade: the whole record reaches the disk only when
        // the flag had to be cleared.
        EXPECT_EQ(r.disk().firstPlay(), false);
        EXPECT_EQ(r.disk().levelNumber(), firstPlay ? 7 : 0);
        HowToPlay* how = r.startedScreen<HowToPlay>();
        ASSERT_NE(how, nullptr);
        // The label is BACK in both runs, since the flag is already cleared when this screen comes
        // up.
        EXPECT_EQ(how->menuButton->label().text(), "BACK");
    }
}

TEST(MenuScreens, OptionsColumnIsShutUntilItSpringsOpenAfterTheStart) {
    ScreenRun r;
    Options* options = r.open<Options>(Game::OPTIONS_STATE);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(r.t.game->levelManager->background->container, &options->backgroundContainer);
    EXPECT_EQ(options->rightButtonContainer.scaleX, 0);
    EXPECT_EQ(options->selectCooldown, Options::kBuildCooldown); // counted only with a controller
    // Shut, the column takes no press.
    r.tapAt(240, 135 - 22);
    EXPECT_EQ(r.screen<Options>(), options);
    r.t.ticks(kColumnOpenTicks);
    EXPECT_EQ(options->rightButtonContainer.scaleX, 1);
    EXPECT_EQ(options->dataButton->scaleX, Options::kButtonScale);
    EXPECT_TRUE(options->dataButton->picture().smoothing);
    EXPECT_FALSE(options->soundButton->picture().smoothing);
    // The middle of the picture is compared, not its corner, so the check holds for any picture
    // size or scale. CREDITS sits 22 below the column's middle at 135.
    const Rect credits = options->creditsButton->picture().boundsIn(nullptr);
    EXPECT_NEAR(credits.x + credits.w / 2, 240, 1e-9);
    EXPECT_NEAR(credits.y + credits.h / 2, 135 + 22, 1e-9);
}

// ---------------------------------------------------------------------------------------
// Controller selection

/// A loaded game with a standard pad that was there from the start.
struct PadRun : ScreenRun {
    // A member initializer runs after the ScreenRun base is built and before a test opens
    // anything, so each screen opened in such a run finds the controller at its build.
    GameInputDevice* pad = &t.pads.attachSilently(kStandardPadName, standardPadControlIds());
    // A control keeps its value until it is set again, so a test that holds a direction has to set
    // it back to 0 itself.
    void set(const char* control, double value) { t.pads.set(*pad, control, value); }
    /// A tap of button 1 (A): pressed for one update.
    void confirm() {
        set("BUTTON_4", 1);
        // This update sees the button down. The release after it is not ticked, so the game can
        // notice it only when the caller ticks on.
        t.tick();
        set("BUTTON_4", 0);
    }
    /// Ticks until the cooldown has run out.
    template <typename S> void settle(const S& s) {
        // The limit of 100 ends the loop even if the cooldown stands still, as it does without a
        // controller; the test then fails in its own checks and does not hang.
        for (int i = 0; i < 100 && s.selectCooldown > 0; ++i)
            t.tick();
    }
};

TEST(ControllerSelection, DownHeldStepsOnceEvery21UpdatesWrapsAndConfirmActs) {
    PadRun r;
    Options* options = r.open<Options>(Game::OPTIONS_STATE);
    ASSERT_NE(options, nullptr);
    // Attached at the build: the column is open from the start and HOW TO PLAY is marked.
    EXPECT_EQ(options->rightButtonContainer.scaleX, 1);
    // Scale 1 marks the selected stop and 0.8 the other stops. DATA keeps its build scale
    // throughout because the selection passes it by.
    EXPECT_EQ(options->howToPlayButton->scaleX, 1);
    for (Button* b :
         {options->soundButton.get(), options->creditsButton.get(), options->menuButton.get()})
        EXPECT_EQ(b->scaleY, 0.8);
    EXPECT_EQ(options->dataButton->scaleX, Options::kButtonScale);
    r.settle(*options);

    r.set("BUTTON_17", 1); // down held
    std::vector<int> seen;
    std::vector<int> at;
    int last = options->buttonSelected;
    // Steps come 21 updates apart: a cooldown of 20, then the step. In 84 updates exactly four
    // fit, whichever of the first 21 carries the first; one at tick 0 gives 0, 21, 42 and 63.
    for (int tick = 0; tick < 4 * 21; ++tick) {
        r.t.tick();
        if (options->buttonSelected != last) {
            last = options->buttonSelected;
            seen.push_back(last);
            at.push_back(tick);
        }
    }
    r.set("BUTTON_17", 0);
    // From stop 1 the steps run through 2, 3 and 4, and the fourth wraps back to 1.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1}));
    // Asserted before the loop, which would otherwise compare nothing if no step had been
    // recorded.
    ASSERT_EQ(at.size(), 4u);
    for (std::size_t i = 1; i < at.size(); ++i)
        EXPECT_EQ(at[i] - at[i - 1], 21);
    EXPECT_EQ(options->howToPlayButton->scaleX, 1);
    EXPECT_EQ(options->menuButton->scaleX, 0.8);
    EXPECT_EQ(options->dataButton->scaleX, Options::kButtonScale); // never a stop

    // Up from the first stop wraps to MENU; a stick at exactly -0.5 moves nothing.
    r.settle(*options);
    // The limit itself does not count: -0.5 is held for three updates without a step, while -0.6
    // steps in the first one.
    r.set("AXIS_1", -0.5);
    r.t.ticks(3);
    EXPECT_EQ(options->buttonSelected, 1);
    r.set("AXIS_1", -0.6);
    r.t.tick();
    r.set("AXIS_1", 0);
    EXPECT_EQ(options->buttonSelected, 4);
    r.settle(*options);
    EffectWatch effect{*r.t.game};
    r.confirm();
    r.t.tick();
    EXPECT_TRUE(effect.played());
    EXPECT_EQ(r.traces.count(asked(Game::MENU_STATE)), 2); // after loading, and now
}

TEST(ControllerSelection, ConfirmWaitsForTheStartAndHotPlugMarksAndUnmarks) {
    // Attached at the build, a confirm during the fade-in requests no change before the
    // screen has started; a tap that still lives then acts once it has.
    {
        PadRun r;
        ASSERT_TRUE(r.t.load());
        ASSERT_NE(r.startedScreen<Menu>(), nullptr);
        // Requested directly so that the test can stop in the middle of the fade, before the
        // screen has started.
        r.t.game->changeState(Game::CREDITS_STATE, Game::FADE_TO_BLACK);
        r.t.ticks(30 + 22); // built, marked (cooldown 20) and past the cooldown
        Credits* credits = r.screen<Credits>();
        ASSERT_NE(credits, nullptr);
        // Without this the loop below might not run at all, and the wait for the start would go
        // unchecked.
        ASSERT_FALSE(credits->stateStarted);
        EXPECT_EQ(credits->buttonSelected, Credits::kFirstStop);
        EXPECT_EQ(credits->menuButton->scaleX, 1);
        EXPECT_EQ(credits->facebookButton->scaleX, 0.8);
        r.confirm();
        // Checked before each tick up to the start, so a request made too early fails in the
        // update that follows it.
        while (!credits->stateStarted) {
            EXPECT_EQ(r.traces.count(asked(Game::OPTIONS_STATE)), 0);
            r.t.tick();
        }
        // Longer than the 17 updates a controller tap lives, so a second request from the same tap
        // would show in the count.
        r.t.ticks(20);
        EXPECT_EQ(r.traces.count(asked(Game::OPTIONS_STATE)), 1);
    }
    // Without one at the build: attaching after the start marks the held stop, removing unmarks.
    {
        ScreenRun r;
        Options* options = r.open<Options>(Game::OPTIONS_STATE);
        ASSERT_NE(options, nullptr);
        r.t.ticks(kColumnOpenTicks);
        // The sound button goes from its build scale to 0.8 when the controller marks another
        // stop, and to 1 when the controller is removed. DATA keeps its build scale through both.
        EXPECT_EQ(options->soundButton->scaleX, Options::kButtonScale);
        GameInputDevice& pad = r.t.pads.attach(kStandardPadName, standardPadControlIds());
        r.t.tick();
        EXPECT_TRUE(options->controllerAdded);
        EXPECT_EQ(options->howToPlayButton->scaleX, 1);
        EXPECT_EQ(options->soundButton->scaleX, 0.8);
        // Marking sets the cooldown to 20, and the same update already counts one off, which
        // leaves 19.
        EXPECT_EQ(options->selectCooldown, 20 - 1);
        r.t.pads.remove(pad);
        r.t.tick();
        EXPECT_EQ(options->soundButton->scaleX, 1);
        EXPECT_EQ(options->dataButton->scaleX, Options::kButtonScale);
    }
}

TEST(ControllerSelection, AControllerArrivingDuringTheFadeInOpensTheColumnAtTheStart) {
    ScreenRun r;
    ASSERT_TRUE(r.t.load());
    ASSERT_NE(r.startedScreen<Menu>(), nullptr);
    r.t.game->changeState(Game::OPTIONS_STATE, Game::FADE_TO_BLACK);
    r.t.ticks(40); // built, without a controller
    Options* options = r.screen<Options>();
    ASSERT_NE(options, nullptr);
    // Makes sure that the column was built shut, so that finding it open later is due to the
    // controller that arrived in between.
    ASSERT_EQ(options->rightButtonContainer.scaleX, 0);
    r.t.pads.attach(kStandardPadName, standardPadControlIds());
    ASSERT_EQ(r.startedScreen<Options>(), options);
    EXPECT_EQ(options->rightButtonContainer.scaleX, 1);
    EXPECT_EQ(options->howToPlayButton->scaleX, 1);
    EXPECT_EQ(options->menuButton->scaleX, 0.8);
    // Only an upper limit, as the updates between the marking and this check are not counted here.
    EXPECT_LE(options->selectCooldown, 20);
}

// ---------------------------------------------------------------------------------------
// Sound levels

TEST(SoundLevels, LabelsShowTheSavedLevelsAsWholePercentages) {
    struct Case {
        double music, sfx;
        const char* musicText;
        const char* sfxText;
    };
    // The second row guards the rounding: 0.29 × 100 is slightly below 29 in a double, so cutting
    // off the fraction would show 28%, and 57.6 has to go up to 58.
    const Case cases[] = {{0.5, 0.8, "Music Volume: 50%", "Effects Volume: 80%"},
                          {0.29, 0.576, "Music Volume: 29%", "Effects Volume: 58%"}};
    for (const Case& c : cases) {
        ScreenRun r;
        ASSERT_TRUE(r.t.load());
        // Set between loading and opening, because the labels and the slider are checked straight
        // after the opening, with nothing else to update them.
        r.t.game->saveFile->setMusicLevel(c.music);
        r.t.game->saveFile->setSfxLevel(c.sfx);
        SoundOptions* sound = r.open<SoundOptions>(Game::SOUND_STATE);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->musicVolumeText->text(), c.musicText);
        EXPECT_EQ(sound->sfxVolumeText->text(), c.sfxText);
        EXPECT_EQ(sound->musicVolumeSlider->value(), std::round(c.music * 100));
    }
}

TEST(SoundLevels, DraggingAppliesMusicAtOnceEffectsOnLiftAndLeavingFlushesBoth) {
    ScreenRun r;
    SoundOptions* sound = r.open<SoundOptions>(Game::SOUND_STATE);
    ASSERT_NE(sound, nullptr);
    Game& game = *r.t.game;
    ASSERT_TRUE(game.musicChannel && game.musicChannel->playing());

    // The music thumb, dragged right: the playing music follows every change.
    auto middle = [](const Slider& s) {
        const Rect b = s.thumb().boundsIn(nullptr);
        return Point{b.x + b.w / 2, b.y + b.h / 2};
    };
    Point m = middle(*sound->musicVolumeSlider);
    r.touch(TouchPhase::Began, m.x, m.y);
    // 28.6 to the right is ten percent, so one percent takes 2.86 and the level goes from 50 to
    // 60.
    r.touch(TouchPhase::Moved, m.x + 28.6, m.y);
    r.t.tick();
    EXPECT_EQ(sound->musicVolumeSlider->value(), 60);
    EXPECT_DOUBLE_EQ(game.musicVolumeTransform.volume, 0.6);
    EXPECT_DOUBLE_EQ(game.musicChannel->volume(), 0.6);
    EXPECT_EQ(sound->musicVolumeText->text(), "Music Voulme: 60%");
    EXPECT_EQ(sound->sfxVolumeText->text(), "Effects Volume: 80%");
    // The distance counts from where the press began and not from the last move: 57.2 to the left
    // of it is 50 - 20 = 30, not 60 - 20. No tick follows, so the volume has to change within the
    // touch itself.
    r.touch(TouchPhase::Moved, m.x - 57.2, m.y);
    EXPECT_DOUBLE_EQ(game.musicChannel->volume(), 0.3);
    r.touch(TouchPhase::Ended, m.x - 57.2, m.y);

    // The effects thumb: only the label follows the drag; the lift takes the level and
    // plays one "button" at it.
    Point e = middle(*sound->sfxVolumeSlider);
    r.touch(TouchPhase::Began, e.x, e.y);
    EffectWatch effect{game};
    // Four times ten percent to the left takes the label from 80 to 40, while the volume in use
    // stays at 0.8 until the finger lifts.
    r.touch(TouchPhase::Moved, e.x - 28.6 * 4, e.y);
    EXPECT_EQ(sound->sfxVolumeText->text(), "Effects Voulme: 40%");
    EXPECT_DOUBLE_EQ(game.sfxVolumeTransform.volume, 0.8);
    EXPECT_FALSE(effect.played());
    r.touch(TouchPhase::Ended, e.x - 28.6 * 4, e.y);
    EXPECT_TRUE(effect.played());
    EXPECT_DOUBLE_EQ(game.sfxVolumeTransform.volume, 0.4);
    EXPECT_DOUBLE_EQ(game.sfxChannel->volume(), 0.4);
    EXPECT_DOUBLE_EQ(game.saveFile->sfxLevel(), 0.4);

    // Nothing reaches the disk before leaving; the back key flushes without a sound.
    EXPECT_EQ(r.disk().musicLevel(), 0.5);
    EXPECT_EQ(r.disk().sfxLevel(), 0.8);
    // A new watch, because the first has already seen the "button" of the lift.
    EffectWatch silent{game};
    r.key(KEY_BACK);
    EXPECT_FALSE(silent.played());
    EXPECT_EQ(r.disk().musicLevel(), 0.3);
    EXPECT_EQ(r.disk().sfxLevel(), 0.4);
    // A drag during the fade-out changes nothing any more.
    m = middle(*sound->musicVolumeSlider);
    r.touch(TouchPhase::Began, m.x, m.y);
    r.touch(TouchPhase::Moved, m.x + 100, m.y);
    r.touch(TouchPhase::Ended, m.x + 100, m.y);
    EXPECT_DOUBLE_EQ(game.musicChannel->volume(), 0.3);
    ASSERT_NE(r.startedScreen<Options>(), nullptr);
}

TEST(SoundLevels, ControllerStepsMoveTheSelectedSliderOncePerUpdate) {
    PadRun r;
    SoundOptions* sound = r.open<SoundOptions>(Game::SOUND_STATE);
    ASSERT_NE(sound, nullptr);
    Game& game = *r.t.game;
    EXPECT_EQ(sound->musicContainer.scaleX, 1);
    EXPECT_EQ(sound->sfxContainer.scaleX, 0.8);
    EXPECT_EQ(sound->menuButton->scaleX, 0.8);
    r.settle(*sound);

    // Right held on the music row: one percent per update, heard at once, up to 100.
    r.set("BUTTON_19", 1);
    // Left and right have no pause between steps, unlike up and down: ten updates give ten
    // percent, from 50 to 60.
    r.t.ticks(10);
    EXPECT_EQ(sound->musicVolumeSlider->value(), 60);
    EXPECT_DOUBLE_EQ(game.musicChannel->volume(), 0.6);
    // 60 more steps would lead to 120, so this also checks that the slider stops at 100.
    r.t.ticks(60);
    EXPECT_EQ(sound->musicVolumeSlider->value(), 100);
    r.set("BUTTON_19", 0);
    // A confirm on a slider row only pauses the controller for 20 updates.
    r.confirm();
    EXPECT_EQ(sound->selectCooldown, 20);
    EXPECT_EQ(game.current_state, sound);

    // Down to the effects row; each left step takes the level and plays a "button" at it.
    r.settle(*sound);
    r.set("BUTTON_17", 1);
    r.t.tick();
    r.set("BUTTON_17", 0);
    EXPECT_EQ(sound->buttonSelected, 2);
    // The step down started the cooldown again, and a left press during it would be lost.
    r.settle(*sound);
    r.set("BUTTON_18", 1);
    EffectWatch effect{game};
    r.t.tick();
    r.set("BUTTON_18", 0);
    EXPECT_TRUE(effect.played());
    EXPECT_EQ(sound->sfxVolumeSlider->value(), 79);
    EXPECT_DOUBLE_EQ(game.sfxVolumeTransform.volume, 0.79);
    EXPECT_EQ(sound->sfxVolumeText->text(), "Effects Voulme: 79%");

    // Down to BACK and confirm: "button", flushed, to the options screen.
    r.set("BUTTON_17", 1);
    r.t.tick();
    r.set("BUTTON_17", 0);
    EXPECT_EQ(sound->buttonSelected, 3);
    r.settle(*sound);
    r.confirm();
    // Both levels are on the disk right after the confirm's single update, so the flush does not
    // wait for the fade to end.
    EXPECT_EQ(r.disk().musicLevel(), 1.0);
    EXPECT_EQ(r.disk().sfxLevel(), 0.79);
    EXPECT_EQ(r.traces.count(asked(Game::OPTIONS_STATE)), 1);
}

// ---------------------------------------------------------------------------------------
// Credits links

TEST(CreditsLinks, IconsOpenTheConfiguredAddressesAndNothingWithoutConfiguration) {
    // The second address from the environment, the first from the config file.
    {
        // A null value keeps a setting of the machine running the test from taking the place of
        // the config file's address. Declared before the run, the variables are restored only
        // after the run is gone.
        ScopedEnv first("SKARNEL_LINK_1", nullptr);
        ScopedEnv second("SKARNEL_LINK_2", "https://example.org/second");
        ScreenRun r;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the credits screen opens.
        std::ofstream(r.t.platform.saveFolder / "config.json")
            << R"({"link1": "https://example.org/first", "link2": "https://example.org/ignored"})";
        Credits* credits = r.open<Credits>(Game::CREDITS_STATE);
        ASSERT_NE(credits, nullptr);
        EffectWatch effect{*r.t.game};
        r.tap(*credits->facebookButton);
        EXPECT_TRUE(effect.played());
        r.tap(*credits->twitterButton);
        EXPECT_EQ(r.traces.count("web: open https://example.org/first"), 1);
        // The second link is set in both places, and the environment wins over the config file.
        EXPECT_EQ(r.traces.count("web: open https://example.org/second"), 1);
        EXPECT_EQ(r.traces.count("ignored"), 0);
        // The screen stays, with its buttons armed.
        EXPECT_EQ(r.t.game->current_state, credits);
        EXPECT_TRUE(credits->menuButton->enabled());
    }
    {
        ScopedEnv first("SKARNEL_LINK_1", nullptr);
        ScopedEnv second("SKARNEL_LINK_2", nullptr);
        ScreenRun r;
        Credits* credits = r.open<Credits>(Game::CREDITS_STATE);
        ASSERT_NE(credits, nullptr);
        r.tap(*credits->facebookButton);
        r.tap(*credits->twitterButton);
        // Each icon without an address leaves a trace of its own and opens nothing.
        EXPECT_EQ(r.traces.count("web: open"), 0);
        EXPECT_EQ(r.traces.count("credits: no address configured for link 1"), 1);
        EXPECT_EQ(r.traces.count("credits: no address configured for link 2"), 1);
    }
}

TEST(CreditsLinks, AControllerConfirmOnAnIconOpensItOnce) {
    ScopedEnv first("SKARNEL_LINK_1", nullptr);
    ScopedEnv second("SKARNEL_LINK_2", "https://example.org/second");
    PadRun r;
    Credits* credits = r.open<Credits>(Game::CREDITS_STATE);
    ASSERT_NE(credits, nullptr);
    r.settle(*credits);
    r.set("BUTTON_16", 1); // up from BACK: the second icon
    r.t.tick();
    r.set("BUTTON_16", 0);
    EXPECT_EQ(credits->buttonSelected, 2);
    EXPECT_EQ(credits->twitterButton->scaleX, 1);
    r.settle(*credits);
    r.confirm();
    // 40 updates run past both the tap and the cooldown, so a second opening from the same press
    // would show in the count.
    r.t.ticks(40); // the tap lives 17 updates; the cooldown of 20 outlasts it
    EXPECT_EQ(r.traces.count("web: open https://example.org/second"), 1);
}

// ---------------------------------------------------------------------------------------
// The data screen's boxes

/// The data screen with its column open and some progress saved.
struct DataRun : ScreenRun {
    // Stays null when loading or opening fails. Each test asserts on it first, because a
    // constructor cannot use the fatal assertions.
    Data* data = nullptr;
    DataRun() {
        if (!t.load()) return;
        // The values differ from those of a first run, such as level 12 against 0, door 40 against
        // 230 and life 5 against 3, so a wipe that missed one of them would show.
        SaveRecord& save = *t.game->saveFile;
        save.setFirstPlay(false);
        save.setBeatGame(true);
        save.setLevelNumber(12);
        save.setLastDoorX(40);
        save.setLastDoorY(-60);
        save.setBombArrows(7);
        save.setMaxBombArrows(10);
        save.setShotLevel(1);
        save.setPlayerLife(5);
        save.setJumpLevel(2);
        setBossSlots(save, {1, 1, 0, 0, 0});
        setHeartSlots(save, {1, 0, 1, 0, 0, 0});
        save.setLevelExplored(std::vector<int>(44, 1));
        save.setMusicLevel(0.3);
        save.setSfxLevel(0.6);
        // Flushed before the screen opens, so that the file holds this progress and a test can
        // compare what a box does to it.
        save.flush();
        data = open<Data>(Game::DATA_STATE);
        t.ticks(kColumnOpenTicks);
    }
    // The raw text of the file, so that a comparison also catches a rewrite that changes anything
    // a getter would not show.
    std::string fileText() const {
        std::ifstream in(t.game->saveFile->filePath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Reads the screen's buttons through the pointer, so call it only once that is known not to be
    // null.
    bool columnArmed() const {
        return data->clearButton->enabled() && data->charResetButton->enabled() &&
               data->menuButton->enabled();
    }
};

TEST(DataBoxes, NoLeavesTheSaveUntouchedAndTheScreenWorksAgainOnceTheBoxIsGone) {
    DataRun r;
    ASSERT_NE(r.data, nullptr);
    Data& data = *r.data;
    const std::string before = r.fileText();
    r.tap(*data.clearButton);
    ASSERT_TRUE(data.deleteDataOpen);
    EXPECT_FALSE(r.columnArmed());
    // The last child is drawn on top, so the box has to be added after everything else on the
    // screen.
    EXPECT_EQ(data.getChildIndex(*data.deleteData), data.childCount() - 1);
    // A tap on YES or NO during the slide-in does nothing.
    r.tap(*data.deleteData->resetButton);
    r.tap(*data.deleteData->menuButton);
    EXPECT_FALSE(data.deleteData->resetData);
    EXPECT_FALSE(data.deleteData->done);
    r.t.ticks(kSlideTicks);
    EXPECT_TRUE(data.deleteData->buttonsStarted);
    EXPECT_DOUBLE_EQ(data.deleteData->y, 135);
    EffectWatch effect{*r.t.game};
    r.tap(*data.deleteData->menuButton);
    EXPECT_TRUE(effect.played());
    r.t.ticks(kSlideTicks);
    EXPECT_FALSE(data.deleteDataOpen);
    // Only taken off the screen: the data screen still holds the box, which is why it can be read
    // here.
    EXPECT_EQ(data.deleteData->parent(), nullptr);
    EXPECT_TRUE(r.columnArmed());
    EXPECT_EQ(r.fileText(), before);
}

TEST(DataBoxes, YesOfDeleteDataWipesTheProgressKeepsTheSettingsAndClosesTwoSecondsLater) {
    DataRun r;
    ASSERT_NE(r.data, nullptr);
    Data& data = *r.data;
    r.tap(*data.clearButton);
    r.t.ticks(kSlideTicks);
    EXPECT_EQ(data.deleteData->t->text(), "DELETE DATA?");
    r.tap(*data.deleteData->resetButton);
    EXPECT_EQ(data.deleteData->t->text(), "DELETED!");
    EXPECT_FALSE(data.deleteData->buttonsStarted);

    // Read with no ticks after the tap, so the wipe has to be on the disk at once and not only
    // when the box closes.
    const SaveRecord disk = r.disk();
    // Every piece of progress is back at its first-run value; the settings stay.
    EXPECT_FALSE(disk.beatGame());
    EXPECT_EQ(disk.levelNumber(), 0);
    EXPECT_EQ(disk.lastDoorX(), 230);
    EXPECT_EQ(disk.lastDoorY(), -138);
    EXPECT_EQ(disk.bombArrows(), 0);
    EXPECT_EQ(disk.maxBombArrows(), 0);
    EXPECT_EQ(disk.shotLevel(), 0);
    EXPECT_FALSE(disk.switchOn());
    EXPECT_EQ(disk.playerLife(), 3);
    EXPECT_EQ(disk.heartPieces(), 0);
    EXPECT_EQ(disk.jumpLevel(), 0);
    EXPECT_EQ(bossSlots(disk), std::vector<int>(kBossSlots, 0));
    EXPECT_EQ(heartSlots(disk), std::vector<int>(kHeartSlots, 0));
    EXPECT_EQ(quiverSlots(disk), std::vector<int>(kQuiverSlots, 0));
    EXPECT_EQ(disk.levelExplored(), std::vector<int>{});
    EXPECT_EQ(disk.firstPlay(), false);
    // The saved 0.3 and 0.6 differ from the starting 0.5 and 0.8, so a reset of the settings would
    // be noticed here.
    EXPECT_EQ(disk.musicLevel(), 0.3);
    EXPECT_EQ(disk.sfxLevel(), 0.6);

    // After YES neither button reacts; the message stays 2 s, then the box slides out.
    r.tap(*data.deleteData->menuButton);
    // 115 ticks fall just short of the two seconds, so the box still stands in the middle. The
    // next 36 make 151: 120 of waiting, 30 of sliding and one more for the removal.
    r.t.ticks(2 * 60 - 5);
    EXPECT_DOUBLE_EQ(data.deleteData->y, 135);
    EXPECT_TRUE(data.deleteDataOpen);
    r.t.ticks(5 + kSlideTicks + 1);
    EXPECT_FALSE(data.deleteDataOpen);
    EXPECT_TRUE(r.columnArmed());

    // Opened again, it asks again.
    r.tap(*data.clearButton);
    EXPECT_EQ(data.deleteData->t->text(), "DELETE DATA?");
}

TEST(DataBoxes, YesOfCharResetOnlySendsTheCharacterToTheStart) {
    DataRun r;
    ASSERT_NE(r.data, nullptr);
    Data& data = *r.data;
    r.tap(*data.charResetButton);
    ASSERT_TRUE(data.charResetOpen);
    r.t.ticks(kSlideTicks);
    r.tap(*data.charReset->resetButton);
    EXPECT_EQ(data.charReset->t->text(), "CHARACTER RESET!");
    const SaveRecord disk = r.disk();
    EXPECT_EQ(disk.levelNumber(), 0);
    EXPECT_EQ(disk.lastDoorX(), 230);
    EXPECT_EQ(disk.lastDoorY(), -138);
    // From here on the rest of the progress must match what the run saved; only the level number
    // and the door position go back to their first values.
    EXPECT_EQ(disk.beatGame(), true);
    EXPECT_EQ(disk.bombArrows(), 7);
    EXPECT_EQ(disk.jumpLevel(), 2);
    EXPECT_EQ(bossSlots(disk), (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_EQ(disk.levelExplored().size(), 44u);
}

TEST(DataBoxes, TheBackKeyLeavesAtAnyMomentOfABoxAndNothingActsAfterwards) {
    // During the slide-in, while asking, during the 2 s wait after YES, during the slide-out.
    for (const int moment : {10, kSlideTicks + 5, kSlideTicks + 60, kSlideTicks + 2 * 60 + 15}) {
        SCOPED_TRACE(moment);
        DataRun r;
        ASSERT_NE(r.data, nullptr);
        r.tap(*r.data->clearButton);
        r.t.ticks(kSlideTicks);
        if (moment > kSlideTicks) r.tap(*r.data->deleteData->resetButton);
        r.t.ticks(moment - kSlideTicks);
        // Built after any tap on YES, so that only the sound of the back key counts.
        EffectWatch effect{*r.t.game};
        r.key(KEY_BACK);
        EXPECT_TRUE(effect.played());
        EXPECT_EQ(r.traces.count(asked(Game::OPTIONS_STATE)), 1);
        ASSERT_NE(r.startedScreen<Options>(), nullptr);
        // 180 ticks outlast the 120 of the wait and the 30 of the slide together, so anything the
        // box still had pending would have come due and disturbed the options screen.
        r.t.ticks(3 * 60);
        EXPECT_NE(r.screen<Options>(), nullptr);
    }
}

TEST(DataBoxes, AControllerAtTheBuildOnlyMarksTheScreenAndTheBox) {
    PadRun r;
    Data* data = r.open<Data>(Game::DATA_STATE);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->rightButtonContainer.scaleX, 1);
    EXPECT_EQ(data->clearButton->scaleX, 1);
    EXPECT_EQ(data->charResetButton->scaleX, 1);
    EXPECT_EQ(data->menuButton->scaleX, 0.8);
    r.set("BUTTON_17", 1);
    // Longer than the 21 updates of one step, so a screen with a selection would have moved by
    // now.
    r.t.ticks(30);
    r.set("BUTTON_17", 0);
    r.confirm();
    // Longer than a controller tap lives, so a late effect of the confirm would be seen too.
    r.t.ticks(30);
    EXPECT_EQ(data->menuButton->scaleX, 0.8);
    EXPECT_FALSE(data->deleteDataOpen);
    EXPECT_EQ(r.t.game->current_state, data);
    // Touch still works with the controller attached, and the box comes up with YES marked at
    // scale 1 and NO at 0.8.
    r.tap(*data->clearButton);
    EXPECT_EQ(data->deleteData->resetButton->scaleX, 1);
    EXPECT_EQ(data->deleteData->menuButton->scaleX, 0.8);
}

} // namespace
} // namespace skarnel
