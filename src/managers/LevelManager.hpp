#pragma once
// Room play: every pool of world objects with its spawn and destroy operations, the room
// changes, the block-tile stamps, the end sequence and the relays between the play screen,
// its objects and the menus. Built once when loading ends; lives for the whole run.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Image.hpp"
#include "platform/Quad.hpp"
#include "platform/TextField.hpp"

namespace skarnel {

class Background;
class Container;
class Game;
class Level;
class Play;

/// Owns its pools, stamps, cover and text; lends the cover, the text and the menu backdrop
/// to screens, which detach them and never destroy them.
class LevelManager final {
public:
    explicit LevelManager(Game& game);
    ~LevelManager();
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    Game& game;

    // The block-tile stamps: each shows one 20 x 20 texture around its centre; users set the
    // position (and the room its rotation) and stamp it into a quad batch.
    // Bricks.
    Image grayBlock{nullptr}, grayBlock2{nullptr}, grayBlock3{nullptr}, grayBlock4{nullptr},
        grayBlock5{nullptr}, grayBlock6{nullptr}, grayBlock7{nullptr};
    Image blueBlock{nullptr}, redBlock{nullptr}, greenBlock{nullptr};
    // Earth set.
    Image center1Dirt{nullptr}, center2Dirt{nullptr}, center3Dirt{nullptr}, oneSideDirt{nullptr},
        oneSide2Dirt{nullptr};
    Image oneSideOneCornerLeftDirt{nullptr}, oneSideOneCornerRightDirt{nullptr},
        oneSideOneCornerLeft2Dirt{nullptr}, oneSideOneCornerRight2Dirt{nullptr};
    Image oneSideTwoCornersDirt{nullptr}, oneSideTwoCorners2Dirt{nullptr};
    Image twoSidesCornerDirt{nullptr}, twoSidesCorner2Dirt{nullptr}, twoSidesCorner3Dirt{nullptr};
    Image twoSidesCornerOneCornerDirt{nullptr}, twoSidesCornerOneCorner2Dirt{nullptr},
        twoSidesCornerOneCorner3Dirt{nullptr};
    Image twoSidesStraightDirt{nullptr}, twoSidesStraight2Dirt{nullptr};
    Image threeSidesDirt{nullptr}, threeSides2Dirt{nullptr}, threeSides3Dirt{nullptr},
        threeSides4Dirt{nullptr};
    Image fourSidesDirt{nullptr}, oneCornerDirt{nullptr}, twoCornersAdjDirt{nullptr},
        twoCornersOppDirt{nullptr}, threeCornersDirt{nullptr}, fourCornersDirt{nullptr};
    // Cloud set.
    Image centerCloud{nullptr}, oneSideCloud{nullptr}, oneSideOneCornerLeftCloud{nullptr},
        oneSideOneCornerRightCloud{nullptr}, oneSideTwoCornersCloud{nullptr},
        twoSidesCornerCloud{nullptr}, twoSidesCornerOneCornerCloud{nullptr},
        twoSidesStraightCloud{nullptr}, threeSidesCloud{nullptr}, fourSidesCloud{nullptr},
        oneCornerCloud{nullptr}, twoCornersAdjCloud{nullptr}, twoCornersOppCloud{nullptr},
        threeCornersCloud{nullptr}, fourCornersCloud{nullptr};

    /// The stamp of a field name ("oneSideDirt", "centerCloud"), or null for a name that names
    /// none (the room builder looks stamps up by the row's type and its set).
    Image* stamp(std::string_view fieldName);

    /// The texture of every stamp, in build order (shared textures repeat).
    static std::vector<std::string_view> stampTextureNames();

    /// The "THE END" text of the end sequence.
    std::unique_ptr<TextField> congratsText;
    /// The black cover of room changes, the pause dimming and the end sequence.
    std::unique_ptr<Quad> black;

    /// The one menu backdrop, built last; shown by one menu screen at a time.
    std::unique_ptr<Background> background;
    /// Shows the backdrop's scene for a screen's state id in that screen's container.
    void createBackground(int State, Container& Container);
    /// Takes the backdrop off the screen that shows it.
    void removeBackground();
    // ---- The play screen, its room, the pause dimming and the end sequence ----
    /// The current play screen (not owned): set by initPlay and kept after that screen
    /// ends, until the next initPlay.
    Play* play = nullptr;
    /// The room builder of the current play screen; made by initPlay, gone after removePlay.
    std::unique_ptr<Level> level;
    /// The dimming behind the pause box: its own quad, apart from the room-change cover.
    std::unique_ptr<Quad> pauseVeil;

    /// Takes over a play screen while it initialises (after its space, layers and HUD
    /// exist): builds the saved room and sets the camera once.
    void initPlay(Play& P);
    /// Once per unpaused frame, before the second input poll and the physics step.
    void update();
    /// The play screen ends: the end text, the room and its objects go.
    void removePlay();
    /// Fades the pause veil in over the play screen (0 to 0.85 in 0.5 s, global clock).
    void pauseFadeOut();
    /// Fades the pause veil out (0.5 s, global clock), then takes it off.
    void pauseFadeIn();
    /// The end of the game: "THE END" grows in (1 s, gameClock), holds (1 s, global clock),
    /// the screen fades to black beneath it (1.5 s, gameClock), then the credits follow.
    /// Runs at most once per play screen and only while one is up.
    void addCongratsText();
    /// True between initPlay and removePlay.
    bool playLive() const { return playLive_; }
    /// True once addCongratsText has started the end sequence of the current play screen.
    bool endSequenceStarted() const { return endStarted_; }
    /// Called at the end of every update (empty in the game; tests watch the frame order).
    std::function<void()> updateObserver;

    static constexpr double kPauseVeilAlpha = 0.85;
    static constexpr double kPauseFadeSeconds = 0.5;
    static constexpr double kEndGrowSeconds = 1.0;
    static constexpr double kEndHoldSeconds = 1.0;
    static constexpr double kEndFadeSeconds = 1.5;

    static constexpr int kStampCount = 54;
    static constexpr double kTileSize = 20; ///< units

private:
    void buildStamps();
    void fadeToCredits();

    bool playLive_ = false;
    bool endStarted_ = false;
};

} // namespace skarnel
