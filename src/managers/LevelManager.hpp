#pragma once
// Room play: every pool of world objects with its spawn and destroy operations, the room
// changes, the block-tile stamps, the end sequence and the relays between the play screen,
// its objects and the menus. Built once when loading ends; lives for the whole run.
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

    static constexpr int kStampCount = 54;
    static constexpr double kTileSize = 20; ///< units

private:
    void buildStamps();
};

} // namespace skarnel
