#pragma once
// The common look of the screens outside play: the title line and the labelled buttons on
// the "button" picture, and the one way every screen plays its button effect.
#include <memory>
#include <string>

#include "platform/Button.hpp"
#include "platform/Image.hpp"
#include "platform/TextField.hpp"

namespace skarnel {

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

} // namespace screenlook
} // namespace skarnel
