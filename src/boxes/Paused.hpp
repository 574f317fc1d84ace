#pragma once
// The pause box of the play screen: the title "PAUSED", a map of the whole world with the
// current, the visited and the boss rooms marked, the sign of the heart pieces toward the
// next heart, and the actions Resume and Menu (a controller also reaches Reset, which
// restarts the room at the last door). It slides in from below and out over the top, and
// reports to the play screen only through its public flags; it never pauses, resumes or
// changes the screen itself.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Button.hpp"
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/QuadBatch.hpp"
#include "platform/TextField.hpp"
#include "platform/Texture.hpp"

namespace skarnel {

class Game;

/// Owned by the play screen, built once per play screen and re-opened with init(). Owns its
/// title, buttons, heart images and every piece of the map; the map draws them from copies
/// stamped into its batch.
class Paused final : public Container {
public:
    static constexpr int kStops = 3;             ///< 1 Resume, 2 Reset, 3 Menu
    static constexpr int kInitialCooldown = 60;  ///< updates, at each opening
    static constexpr int kConfirmCooldown = 120; ///< updates after a controller confirm
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kMapUnit = 40; ///< world units per map unit
    static constexpr double kMapY = 72;    ///< units below the box's centre
    /// Units kept free between the map and the stage's left and right edges.
    static constexpr double kMapSideMargin = 1;
    static constexpr std::uint32_t kCurrentRoomColour = 0x00FF00;
    static constexpr std::uint32_t kVisitedRoomColour = 0x000088;
    static constexpr std::uint32_t kOtherRoomColour = 0x660000;
    static constexpr std::uint32_t kDoorColour = 0xFFFF00;
    static constexpr int kFullLife = 6; ///< hearts: no more heart pieces to collect

    /// Where the box is in one opening.
    enum class Phase { Hidden, SlidingIn, Armed, SlidingOut, Ended };

    /// Builds the map from the level tables and the layout; off the display, flags false.
    explicit Paused(Game& G);
    ~Paused() override;

    /// Opens the box: flags cleared, below the stage, the map recoloured for the current
    /// room, the heart sign set, the controller selection reset; it slides in and arms
    /// Resume and Menu at the end. The host adds the box on top right after the call.
    void init();
    /// The controller selection; called once per frame while the box is open.
    void update();
    /// Resume without its sound: lifts the dimming, disarms, slides out, then `done`.
    /// Does nothing unless the box is sliding in or armed.
    void closeBox();
    /// The selected stop at scale 1, the others at 0.8; the cooldown becomes 20.
    void setSelectedButton();
    /// Every stop at scale 1.
    void clearSelectedButton();
    /// Takes the box apart and off its parent; nothing it scheduled acts afterwards.
    void destroy();

    Phase phase() const { return phase_; }

    Game& game;
    std::unique_ptr<TextField> t;
    std::unique_ptr<Button> resumeButton; ///< stop 1
    std::unique_ptr<Button> resetButton;  ///< stop 2: built but never displayed
    std::unique_ptr<Button> menuButton;   ///< stop 3
    /// The world map: every room, door marker and skull, stamped in drawing order. The whole
    /// map stands inside the box, centred, so every room shows wherever the player is; a world
    /// too wide or too tall for the box is drawn smaller (a world that fits keeps scale 1).
    QuadBatch map;
    /// The room quads (plain rectangles), index = room number; owned by the map's pieces.
    std::vector<Image*> roomArray;
    Image halfHeart{nullptr};
    Image wholeHeart{nullptr};
    Image heartOutline{nullptr};

    bool done = false;           ///< slid out after Resume, Reset or a close
    bool resetLevel = false;     ///< ended with Reset
    bool goToMenu = false;       ///< slid out after Menu
    bool buttonsStarted = false; ///< Resume and Menu are armed
    bool controllerAdded = false;
    int buttonSelected = 1;
    int selectCooldown = kInitialCooldown;

private:
    void buildMap();
    /// Scales and places the map so that all of it stands inside the box.
    void fitMap();
    void restampMap();
    void resumeButtons();
    void stopButtons();
    void resumeTriggered();
    void resetTriggered();
    void menuTriggered();
    /// Slides the box out over the top; at its end `goToMenu` (menu), or `done` with
    /// `resetLevel` as given.
    void slideOut(bool reset, bool menu);
    bool acting() const { return phase_ == Phase::SlidingIn || phase_ == Phase::Armed; }

    Rect mapExtent_;                             ///< the map's bounds in its own units
    Texture plain_;                              ///< no picture: pieces draw as flat rectangles
    std::vector<std::unique_ptr<Image>> pieces_; ///< the map's pieces in drawing order
    Phase phase_ = Phase::Hidden;
};

} // namespace skarnel
