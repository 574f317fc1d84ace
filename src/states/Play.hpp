#pragma once
// The play screen: the physics space of the world, the display layers the world objects
// join, the HUD and the camera, and the fixed order in which one frame of play runs.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "interfaces/IState.hpp"
#include "platform/Button.hpp"
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/TextField.hpp"
#include "platform/physics/Space.hpp"

namespace skarnel {

class Game;
class Paused;
class TalkText;

/// Owns its space, its layers and its HUD as members. World objects (pooled, or owned by
/// LevelManager) and the cover, veil and end text that LevelManager lends are only linked
/// into the layers and are detached, never destroyed, when the screen goes.
class Play final : public Container, public IState {
public:
    static constexpr double kGravity = 500;          ///< units / s², downward
    static constexpr double kStepSeconds = 1.0 / 60; ///< one physics step per frame
    static constexpr int kMenuWaitFrames =
        30; ///< frames waited before the switch to the title screen
    static constexpr int kHeartCount = 6;

    explicit Play(Game& G);
    ~Play() override;

    Game& game;
    /// The world's physics space; gravity (0, 500) from init on.
    Space space;

    /// The world root, moved by the camera; nothing in it takes touches. Layers bottom to top.
    Container world;
    Container farBackgroundContainer;      ///< the room's backdrop
    Container doodadContainer;             ///< room decorations
    Container animatedBackgroundContainer; ///< the animated decorations
    Container projectileContainer;         ///< arrows stuck in walls
    Container backgroundContainer;         ///< the room's tiles
    Container backObjectContainer;         ///< doors, breakable and switch blocks
    Container objectContainer; ///< items, chests, pickups, pots, switches, the stone, enemy shots
    Container enemyContainer;
    Container particleContainer;
    Container playerContainer; ///< the player and its arrow until it sticks
    /// The HUD layer above the world; LevelManager puts its cover, veil and end text on top.
    Container uiContainer;

    // The HUD, built in this order.
    std::array<Image, kHeartCount> hearts{Image{nullptr}, Image{nullptr}, Image{nullptr},
                                          Image{nullptr}, Image{nullptr}, Image{nullptr}};
    std::unique_ptr<Button> pauseButton;
    Image bombImage{nullptr};
    TextField bombText{300, 26};
    Container virtualButtonContainer;
    Image leftButtonImage{nullptr};
    Image rightButtonImage{nullptr};
    Image jumpButtonImage{nullptr};
    Image attackButtonImage{nullptr};
    Image bombArrowImage{nullptr};
    /// The i-th heart from the left, 1 to 6.
    Image& heart(int i) { return hearts[static_cast<std::size_t>(i - 1)]; }

    // ---- The boxes: built by init, shown on top of the screen while open ----
    /// The pause box: on the screen and polled while `pausedOpen`.
    std::unique_ptr<Paused> paused;
    /// The talk box (dialogue banner): on the screen and polled while `talkTextOpen`.
    std::unique_ptr<TalkText> talkText;
    bool pausedOpen = false;
    bool talkTextOpen = false;
    bool pauseButtonOn = false;
    bool goToMenu = false;
    int changeStateCount = 0;

    /// The body the camera follows (not owned; the player's body once the player exists).
    /// Without one the camera frames the saved entry point.
    Body* cameraTarget = nullptr;

    void startState() override;
    /// One frame; the order is written down in the definition.
    void update() override;
    void destroy() override;

    void pauseState();
    void resumeState();
    /// Arms the pause button and, in keyboard-and-touch mode, the on-screen touch buttons
    /// (shown, and listening to the stage's touches).
    void buttonsOn();
    /// Disarms both; the touch buttons stay visible with their flags as last written.
    void buttonsOff();
    void pauseButtonTurnOn();
    void pauseButtonTurnOff();

    /// Opens the talk box on page 1 of Text by speaker Type (page 2: Text2 by Type2 when
    /// given; page 3: Text3 by Type when Text2 and Text3 are both given), pausing the game and
    /// disarming only the pause button. A call made while a box is open (or closing) waits in
    /// a queue and opens when that box is done; calls before init, after the screen asked
    /// for another screen or after destroy are dropped (traced).
    void openTalkText(int Type, std::string Text, int Type2 = 0,
                      std::optional<std::string> Text2 = {}, std::optional<std::string> Text3 = {});
    /// Talk calls waiting for a box to be done.
    std::size_t queuedTalks() const { return talkQueue_.size(); }

    /// Places the world layer for the camera target (see setCamera(focus)).
    void setCamera();
    /// The camera clamp for a focus point in world units: the focus at the stage's centre,
    /// then held inside the room (camMaxX × camMaxY of the root). A room narrower than the
    /// stage stands centred; a room lower than the stage keeps its floor at the stage's bottom.
    void setCamera(PhysicsVec focus);
    /// The point the camera frames: the target's position, or the saved entry point.
    PhysicsVec cameraFocus() const;

    /// Copies the body's position and rotation to `body.userData().graphic`.
    static void updateGraphics(Body& body);
    /// Puts a world object into the room at world (x, y): its body, at rest, joins the space
    /// and its picture joins `layer` at the same point.
    void placeInRoom(Body& body, DisplayObject& picture, Container& layer, double x, double y);

    /// True once startState has run.
    bool started() const { return started_; }
    /// True once destroy has run.
    bool destroyed() const { return destroyed_; }

private:
    void init();
    void buildHud();
    /// The HUD shows the player's state; nothing else draws it. Runs after each step of the
    /// world, so what a frame shows is what the step left.
    void updateHud();
    /// As many hearts as the saved heart capacity (3 to 6), the current hearts full.
    void showHearts();
    void updateBombCounter();
    // The boxes.
    void buildBoxes();
    void updateBoxes();
    /// The pause request or the pause button: opens the pause box, or closes it when open.
    void pauseRequest();
    void touchButtonsOn();
    void touchButtonsOff();
    void openPauseBox();
    void openNextTalk();
    void destroyBoxes();
    /// True once this screen has asked for another screen (its fade out runs).
    bool leaving() const;

    struct TalkCall {
        int type;
        std::string text;
        int type2;
        std::optional<std::string> text2;
        std::optional<std::string> text3;
    };
    std::deque<TalkCall> talkQueue_;

    bool started_ = false;
    bool destroyed_ = false;
    bool initialised_ = false;
    int shownBombs_ = -1; ///< the counts the bomb text shows
    int shownMaxBombs_ = -1;
};

} // namespace skarnel
