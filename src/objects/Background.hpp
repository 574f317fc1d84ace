#pragma once
// The one backdrop of the screens outside play: on the title screen a sky over a strip of
// earth with a tent and a tree standing on it, on every other menu screen the plain tiled
// sky. Built once while the game loads; the screens borrow it in turn through the level
// manager and it is redrawn for each.
#include <memory>

#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/QuadBatch.hpp"

namespace skarnel {

class Game;

/// Owned by LevelManager for the whole run. Owns its container, its batch and the working
/// image; lends `backgroundContainer` to one screen container at a time, which never owns it.
class Background final {
public:
    static constexpr double kSkyTileWidth = 480;    ///< units between sky columns
    static constexpr double kSkyTileHeight = 270;   ///< units between sky rows
    static constexpr double kTileSize = 20;         ///< units, the earth tiles
    static constexpr double kTentFromCentre = -185; ///< units from the stage's centre line
    static constexpr double kTreeFromCentre = 155;  ///< units from the stage's centre line

    explicit Background(Game& G);
    ~Background();

    /// Draws the scene of the state id from scratch (the title scene for MENU_STATE, the plain
    /// sky for any other id) and shows it as the last child of `Container`.
    void add(int State, Container& Container);
    /// Takes the backdrop off the container it is shown in; the stamps stay until the next add.
    void remove();

    /// What the backdrop shows, for inspection.
    const QuadBatch& batch() const { return quadBatch; }

    Game& game;
    /// The screen container the backdrop is shown in; null while it is shown nowhere.
    skarnel::Container* container = nullptr;
    /// The backdrop's own container at the stage's bottom-left corner (y grows downward from
    /// 0 at the stage's bottom edge).
    skarnel::Container backgroundContainer;

private:
    void stampSky(const char* textureName);
    void stampTitleScene();
    /// Makes `s` a fresh image of the texture with its pivot at the middle of its bottom edge.
    void makeStandingImage(const char* textureName);

    QuadBatch quadBatch;
    std::unique_ptr<Image> s; ///< the image being stamped
};

} // namespace skarnel
