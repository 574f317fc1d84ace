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

} // namespace skarnel
