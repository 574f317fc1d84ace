// The on-screen touch buttons of the play screen: zones in the bottom band write the same
// flags as the keys, with press edges, and their pictures show what is held.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "PlayRig.hpp"
#include "PlayTestGame.hpp"
#include "managers/ControlManager.hpp"
#include "platform/GamePad.hpp"
#include "platform/Renderer.hpp"
#include "platform/Stage.hpp"

namespace skarnel {
namespace {

using testing::PlayRig;

constexpr double kBandY = 240; ///< a height inside the bottom band of a 480 × 270 stage

/// The play rig with touches wired to the stage as the runtime does and the buttons armed.
struct TouchRig {
    PlayRig r;
    ControlManager* c = r.loaded ? r.game().controlManager.get() : nullptr;
    Play* play = r.play.get();

    TouchRig() {
        r.t.input.onTouch.add(
            [this](const std::vector<Touch>& all) { r.t.stage.dispatchTouches(all); });
        if (play) play->buttonsOn();
    }
    void down(long long id, double x, double y = kBandY) { r.t.input.touchBegan(id, x, y); }
    void move(long long id, double x, double y = kBandY) { r.t.input.touchMoved(id, x, y); }
    void up(long long id) { r.t.input.touchEnded(id, 0, 0); }
    const Texture* tex(const char* name) { return r.game().assets->texture(name); }
    /// Updates as an unpaused frame does and counts the updates that see the jump tap on.
    int jumpTapsOver(int updates) {
        int on = 0;
        for (int i = 0; i < updates; ++i) {
            c->update();
            if (c->b1Tap()) {
                ++on;
                c->takeJumpTap(); // a reader takes it at once
            }
        }
        return on;
    }
};

TEST(TouchButtons, AFingerWalksLeftSlidesRightAndStopsWhenLifted) {
    TouchRig g;
    ASSERT_TRUE(g.r.loaded);
    g.r.enter();
    EXPECT_TRUE(g.play->virtualButtonContainer.visible);
    Player& p = g.r.player();
    const double start = p.body.position().x;

    g.down(1, 30);
    EXPECT_TRUE(g.c->dLeft);
    EXPECT_TRUE(g.c->touching);
    EXPECT_EQ(g.play->leftButtonImage.texture(), g.tex("virtualButtonArrowDown"));
    g.r.frames(30); // the finger rests: no events, the flag holds
    const double left = p.body.position().x;
    EXPECT_LT(left, start - 20);

    g.move(1, 110); // slides onto the right button
    EXPECT_FALSE(g.c->dLeft);
    EXPECT_TRUE(g.c->dRight);
    EXPECT_EQ(g.play->leftButtonImage.texture(), g.tex("virtualButtonArrow"));
    EXPECT_EQ(g.play->rightButtonImage.texture(), g.tex("virtualButtonArrowDown"));
    g.r.frames(30);
    EXPECT_GT(p.body.position().x, left + 20);

    g.up(1);
    EXPECT_FALSE(g.c->dRight);
    EXPECT_FALSE(g.c->touching);
    EXPECT_EQ(g.play->rightButtonImage.texture(), g.tex("virtualButtonArrow"));
    g.r.frames(10);
    const double stopped = p.body.position().x;
    g.r.frames(10);
    EXPECT_NEAR(p.body.position().x, stopped, 0.5);
}

TEST(TouchButtons, TwoFingersHoldTwoButtonsAndAPressMakesOneTap) {
    TouchRig g;
    ASSERT_TRUE(g.r.loaded);
    g.r.enter();
    ASSERT_TRUE(g.r.player().onGround);

    // Walk, then jump with a second finger: both held, the jump taps once.
    g.down(1, 30);
    g.down(2, 450);
    EXPECT_TRUE(g.c->dLeft);
    EXPECT_TRUE(g.c->b1);
    EXPECT_EQ(g.play->jumpButtonImage.texture(), g.tex("virtualButtonArrowDown"));
    EXPECT_EQ(g.jumpTapsOver(1), 1);
    // The walking finger moves about, the jump finger stays: no new tap, both still held.
    for (double x : {20.0, 40.0, 60.0, 10.0})
        g.move(1, x);
    g.move(2, 470); // a second finger in the same button is one press
    EXPECT_EQ(g.jumpTapsOver(20), 0);
    EXPECT_TRUE(g.c->dLeft && g.c->b1);

    // The jump finger lifts: only its button is released.
    g.up(2);
    EXPECT_TRUE(g.c->dLeft);
    EXPECT_FALSE(g.c->b1);
    EXPECT_EQ(g.play->jumpButtonImage.texture(), g.tex("virtualButtonArrow"));
    // A tap on jump in play makes the archer jump once.
    g.r.frames(5);
    g.down(2, 450);
    g.up(2);
    bool leftGround = false;
    for (int i = 0; i < 10; ++i) {
        g.r.frame();
        leftGround = leftGround || !g.r.player().onGround;
    }
    EXPECT_TRUE(leftGround);

    // Sliding from shoot into jump releases shoot and presses jump with a tap.
    g.up(1);
    g.r.frames(60);
    g.down(3, 360);
    EXPECT_TRUE(g.c->b2);
    EXPECT_EQ(g.play->attackButtonImage.texture(), g.tex("virtualButtonAttackDown"));
    g.jumpTapsOver(20);
    g.move(3, 420);
    EXPECT_FALSE(g.c->b2);
    EXPECT_TRUE(g.c->b1);
    EXPECT_EQ(g.play->attackButtonImage.texture(), g.tex("virtualButtonAttack"));
    EXPECT_EQ(g.jumpTapsOver(20), 1);
    g.up(3);
}

TEST(TouchButtons, ZonesHaveStrictBoundsInTheBottomBand) {
    struct Case {
        double x, y;
        const char* held; ///< "", "L", "R", "1", "2", "3"
        bool bombs;       ///< bomb arrows carried
    };
    // 480 × 270: the band is y > 170; bomb 265..330, shoot 330..405, jump beyond 405.
    const Case cases[] = {
        {74, kBandY, "L", false},  {75, kBandY, "", false},   {76, kBandY, "R", false},
        {149, kBandY, "R", false}, {150, kBandY, "", false},  {200, kBandY, "", false},
        {30, 170, "", false},      {30, 171, "L", false},     {30, 100, "", false},
        {0, kBandY, "", false},    {331, kBandY, "2", false}, {404, kBandY, "2", false},
        {405, kBandY, "", false},  {406, kBandY, "1", false}, {479, kBandY, "1", false},
        {300, kBandY, "", false},  {265, kBandY, "", true},   {266, kBandY, "3", true},
        {329, kBandY, "3", true},  {330, kBandY, "", true},
    };
    TouchRig g;
    ASSERT_TRUE(g.r.loaded);
    for (const Case& k : cases) {
        g.r.game().saveFile->setBombArrows(k.bombs ? 2 : 0);
        g.down(1, k.x, k.y);
        const std::string held = std::string(g.c->dLeft ? "L" : "") + (g.c->dRight ? "R" : "") +
                                 (g.c->b1 ? "1" : "") + (g.c->b2 ? "2" : "") + (g.c->b3 ? "3" : "");
        EXPECT_EQ(held, k.held) << k.x << ", " << k.y;
        EXPECT_TRUE(g.c->touching) << "a touch anywhere counts";
        if (k.bombs && std::string(k.held) == "3") {
            EXPECT_EQ(g.play->bombArrowImage.texture(), g.tex("virtualButtonBombDown"));
        }
        g.up(1);
        EXPECT_FALSE(g.c->touching);
        EXPECT_EQ(g.play->bombArrowImage.texture(), g.tex("virtualButtonBomb"));
    }
    // Without bomb arrows the bomb button is dead and keeps its empty-stock picture.
    g.r.game().saveFile->setBombArrows(0);
    g.play->bombArrowImage.setTexture(g.tex("virtualButtonBombRed"));
    g.down(1, 300);
    EXPECT_FALSE(g.c->b3);
    EXPECT_EQ(g.play->bombArrowImage.texture(), g.tex("virtualButtonBombRed"));
    g.up(1);
}

TEST(TouchButtons, KeysAndFingersWriteTheSameFlags) {
    TouchRig g;
    ASSERT_TRUE(g.r.loaded);
    // A key-up clears what a finger holds; the picture stays pressed until the next touch
    // event, which holds the flag again.
    g.down(1, 30);
    g.r.press(KEY_A);
    g.r.release(KEY_A);
    EXPECT_FALSE(g.c->dLeft);
    EXPECT_EQ(g.play->leftButtonImage.texture(), g.tex("virtualButtonArrowDown"));
    g.down(2, 250); // any touch event, here outside every button
    EXPECT_TRUE(g.c->dLeft);
    // A touch event clears what a key holds.
    g.r.press(KEY_D);
    g.r.press(KEY_X);
    EXPECT_TRUE(g.c->dRight && g.c->b1);
    g.move(2, 240);
    EXPECT_FALSE(g.c->dRight);
    EXPECT_FALSE(g.c->b1);
    EXPECT_TRUE(g.c->dLeft);
    g.r.release(KEY_D);
    g.r.release(KEY_X);
    g.up(1);
    g.up(2);
    EXPECT_FALSE(g.c->dLeft);
}

SDL_Event mouseEvent(Uint32 type, int x, int y, Uint32 buttons) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = 0;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = buttons;
    } else {
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    return e;
}

TEST(TouchButtons, TheMouseCountsOnlyWhileAButtonIsHeld) {
    TouchRig g;
    ASSERT_TRUE(g.r.loaded);
    InputEvents& input = g.r.t.input;
    input.setViewport(480, 270, 480, 270);
    input.handle(mouseEvent(SDL_MOUSEMOTION, 30, 240, 0)); // hovering over the left button
    EXPECT_FALSE(g.c->dLeft);
    EXPECT_FALSE(g.c->touching);
    input.handle(mouseEvent(SDL_MOUSEBUTTONDOWN, 30, 240, 0));
    EXPECT_TRUE(g.c->dLeft);
    input.handle(mouseEvent(SDL_MOUSEMOTION, 450, 240, SDL_BUTTON_LMASK)); // dragged onto jump
    EXPECT_FALSE(g.c->dLeft);
    EXPECT_TRUE(g.c->b1);
    input.handle(mouseEvent(SDL_MOUSEBUTTONUP, 450, 240, 0));
    EXPECT_FALSE(g.c->b1);
    EXPECT_FALSE(g.c->touching);
    input.handle(mouseEvent(SDL_MOUSEMOTION, 30, 240, 0));
    EXPECT_FALSE(g.c->dLeft);
}

TEST(TouchButtons, AControllerHidesThemAndThePauseBoxSilencesThem) {
    TouchRig g;
    ASSERT_TRUE(g.r.loaded);
    ASSERT_TRUE(g.c->virtualButtonsAdded);
    EXPECT_TRUE(g.play->virtualButtonContainer.visible);
    g.down(1, 30);
    ASSERT_TRUE(g.c->dLeft);

    // A pad during play: the buttons go at once, touches do nothing, held flags stay.
    GameInputDevice& pad = g.r.t.pads.attach(kStandardPadName, standardPadControlIds());
    EXPECT_TRUE(g.c->controllerAdded);
    EXPECT_FALSE(g.play->virtualButtonContainer.visible);
    EXPECT_FALSE(g.c->touchListening());
    EXPECT_TRUE(g.c->dLeft);
    g.move(1, 450);
    EXPECT_TRUE(g.c->dLeft);
    EXPECT_FALSE(g.c->b1);
    g.play->buttonsOff(); // the pause box in controller mode leaves the touch buttons alone
    g.play->buttonsOn();
    EXPECT_FALSE(g.play->virtualButtonContainer.visible);
    g.move(1, 460);
    EXPECT_FALSE(g.c->b1);

    // The pad goes: the buttons come back and listen again.
    g.r.t.pads.remove(pad);
    EXPECT_FALSE(g.c->controllerAdded);
    EXPECT_TRUE(g.play->virtualButtonContainer.visible);
    g.move(1, 450);
    EXPECT_FALSE(g.c->dLeft);
    EXPECT_TRUE(g.c->b1);

    // The pause box opening turns the listener off: the flags keep the last event's values.
    g.play->buttonsOff();
    EXPECT_TRUE(g.play->virtualButtonContainer.visible);
    g.move(1, 30);
    EXPECT_TRUE(g.c->b1);
    EXPECT_FALSE(g.c->dLeft);
    g.play->buttonsOn();
    g.move(1, 30);
    EXPECT_TRUE(g.c->dLeft);
    EXPECT_FALSE(g.c->b1);
    g.up(1);
}

TEST(TouchButtons, AfterPlayEndsTouchesStillWriteFlagsButSwapNoPictures) {
    TouchRig g;
    ASSERT_TRUE(g.r.loaded);
    g.c->play = nullptr; // as the screen's teardown leaves it, with the listener still on
    g.down(1, 30);
    EXPECT_TRUE(g.c->dLeft);
    EXPECT_EQ(g.play->leftButtonImage.texture(), g.tex("virtualButtonArrow"));
    g.up(1);
    EXPECT_FALSE(g.c->dLeft);
}

/// Pixels of a square of the canvas, as one number that changes with any of them.
std::uint64_t areaSum(const SoftwareCanvas& canvas, int cx, int cy, int half) {
    std::uint64_t sum = 0;
    for (int y = cy - half; y <= cy + half; ++y) {
        for (int x = cx - half; x <= cx + half; ++x) {
            const SoftwareCanvas::Pixel p = canvas.pixel(x, y);
            sum = sum * 31 + p.r * 65536u + p.g * 256u + p.b;
        }
    }
    return sum;
}

TEST(TouchButtons, ScreenshotWithTheJumpButtonPressed) {
    SKARNEL_SKIP_WITHOUT_BUILT_LEVELS();
    testing::PlayTestGame g("");
    ASSERT_TRUE(g.enter(0));
    Play& play = *g.play;
    g.game().saveFile->setMaxBombArrows(3);
    g.game().saveFile->setBombArrows(3);
    g.t.tick(); // the bomb counter and button appear
    ASSERT_TRUE(play.virtualButtonContainer.visible);
    Renderer renderer(g.canvas.renderer());
    renderer.render(g.t.stage);
    const int jumpX = static_cast<int>(play.jumpButtonImage.x);
    const int jumpY = static_cast<int>(play.jumpButtonImage.y);
    const std::uint64_t released = areaSum(g.canvas, jumpX, jumpY, 20);
    const std::uint64_t leftReleased =
        areaSum(g.canvas, static_cast<int>(play.leftButtonImage.x), jumpY, 20);

    g.t.input.onTouch.add([&](const std::vector<Touch>& all) { g.t.stage.dispatchTouches(all); });
    g.t.input.touchBegan(1, 450, 240);
    renderer.render(g.t.stage);
    const std::filesystem::path out = std::filesystem::path(SKARNEL_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(g.canvas.savePng((out / "touch_buttons_jump_pressed.png").string()));
    EXPECT_NE(areaSum(g.canvas, jumpX, jumpY, 20), released)
        << "the jump button shows its pressed picture";
    EXPECT_EQ(areaSum(g.canvas, static_cast<int>(play.leftButtonImage.x), jumpY, 20), leftReleased);
    g.t.input.touchEnded(1, 450, 240);
}

} // namespace
} // namespace skarnel
