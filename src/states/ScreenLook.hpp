#pragma once
// The common look of the screens outside play: the title line and the labelled buttons on
// the "button" picture, the one way every screen plays its button effect, and the rule by
// which a game controller moves a marked selection over a screen's numbered stops.
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include "platform/Button.hpp"
#include "platform/Clock.hpp"
#include "platform/Image.hpp"
#include "platform/TextField.hpp"

namespace skarnel {

class ControlManager;
class Game;

namespace screenlook {

inline constexpr const char* kFont = "editUndo_0";
inline constexpr const char* kButtonTexture = "button";
inline constexpr const char* kButtonSound = "button";
inline constexpr std::uint32_t kTextColour = 0xFFFFFF;
inline constexpr double kTitleHeight = 70; ///< units; the title is as wide as the stage
inline constexpr double kLabelShiftX = 2;  ///< units the label sits right of the picture's middle

/// A title line: stage-wide, 70 high, at x 0 and the given y, centred text. The caller owns it.
std::unique_ptr<TextField> makeTitle(Game& game, std::string text, double fontSize, double y);

/// A button on "button" with its pivot at its centre, placed by its centre at (x, y), its
/// label moved 2 units right and `labelShiftY` down; nearest-neighbour picture; disarmed.
/// The caller owns it.
std::unique_ptr<Button> makeButton(Game& game, std::string text, double fontSize, double x,
                                   double y, double labelShiftY = 2);

/// A picture of `texture` with its pivot at its centre, placed by its centre at (x, y),
/// untouchable; nearest-neighbour unless `smoothing`. The caller owns it.
std::unique_ptr<Image> makePicture(Game& game, const char* texture, double x, double y,
                                   bool smoothing = false);
inline constexpr double kMarkedScale = 1.0;    ///< the selected stop
inline constexpr double kUnmarkedScale = 0.8;  ///< every other stop
inline constexpr int kMarkCooldown = 20;       ///< updates after a marking
inline constexpr double kStickThreshold = 0.5; ///< stick values beyond this count as a direction

/// One screen's values of the controller selection rule.
struct SelectionRule {
    int stops = 1;            ///< numbered 1..stops
    int confirmCooldown = 20; ///< updates after a confirm
    bool sideSteps = false;   ///< left and right are read too (after up and down)
    /// Side steps and confirms are read before the start as well, so only the cooldown
    /// holds the controller back (the pause box acts during its slide-in).
    bool readBeforeStart = false;
};

/// What an update of the rule leaves for the screen to do.
enum class SelectionStep { None, Left, Right, Confirm };

/// The screen's own copies the rule works on.
struct SelectionState {
    bool& controllerAdded;
    int& buttonSelected;
    int& selectCooldown;
};

/// One update of the controller selection:
/// 1. hot-plug, once started: a controller that appeared marks, one that went unmarks;
/// 2. the copy of `controllerAdded` is taken;
/// 3. with a controller, the first of: the cooldown counts down; up (d-pad or stick below
///    -0.5) selects the previous stop, down the next one, wrapping, and marks; with side
///    steps, left or right is returned; a tap of button 1 or 2 sets the confirm cooldown
///    and returns Confirm.
/// Before the screen has started, left, right and confirms are not read at all (so a tap
/// that still lives at the start acts then) unless the rule reads them before the start,
/// and the hot-plug step waits.
/// `mark` shows the selection and sets the cooldown to kMarkCooldown; `unmark` clears it.
SelectionStep updateSelection(const ControlManager* controls, const SelectionRule& rule,
                              bool started, SelectionState state, const std::function<void()>& mark,
                              const std::function<void()>& unmark);

/// The rule on a menu screen's own fields (game, stateStarted, controllerAdded,
/// buttonSelected, selectCooldown) and its setSelectedButton / clearSelectedButton.
template <class Screen>
SelectionStep updateScreenSelection(Screen& screen, const SelectionRule& rule) {
    return updateSelection(
        screen.game.controlManager.get(), rule, screen.stateStarted,
        {screen.controllerAdded, screen.buttonSelected, screen.selectCooldown},
        [&screen] { screen.setSelectedButton(); }, [&screen] { screen.clearSelectedButton(); });
}

/// Scales each stop: the selected one (counted from 1) to kMarkedScale, the others to
/// kUnmarkedScale; null stops are skipped.
void markStops(std::span<DisplayObject* const> stops, int selected);
/// Every stop back to scale 1.
void unmarkStops(std::span<DisplayObject* const> stops);

/// After `delay` seconds on the global clock, opens `column` from its horizontal scale to 1
/// over `seconds` with the elastic ease-out. The call is dropped with `owner`; `call` holds
/// its id until it runs (0 after).
void springOpen(Game& game, DisplayObject& column, double delay, double seconds, LifetimeRef owner,
                ClockId& call);

/// Arms (or disarms) every button of the list; null entries are skipped.
void setButtonsEnabled(std::initializer_list<Button*> buttons, bool enabled);

} // namespace screenlook
} // namespace skarnel
