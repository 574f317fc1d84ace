#pragma once
// The logical stage size: a quarter of 1920 x 1080, with the side that is longer than 16:9
// allows grown to fit the screen's aspect ratio.

namespace skarnel {

struct StageSize {
    int width = 0;
    int height = 0;
    double aspectRatio = 0; ///< screen width / screen height
};

/// The reference ratio of the rule (16:9).
inline constexpr double kDefaultAspectRatio = 1.7777777777777777;

/// Computes the logical stage size from the full-screen size in pixels, in double arithmetic.
StageSize logicalStageSize(int screenWidth, int screenHeight);

/// Where the stage is drawn in an output (a window) of its own size, in the output's units.
struct StageView {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// The stage drawn as large as it fits with square pixels, centred, with bars on the sides
/// (or above and below) where the output's shape differs from the stage's. A bar thinner than
/// one stage pixel is not drawn: that side is filled, so a full-screen start, whose stage was
/// sized to the screen, shows no bars.
StageView letterbox(int outputWidth, int outputHeight, int stageWidth, int stageHeight);

} // namespace skarnel
