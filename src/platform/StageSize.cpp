/*
 * Derives the logical stage size from the screen's shape and places a stage inside an output. Both
 * functions are plain arithmetic without shared state.
 */
#include "platform/StageSize.hpp"

#include <algorithm>
#include <cmath>

namespace skarnel {

StageSize logicalStageSize(int screenWidth, int screenHeight) {
    StageSize s;
    if (screenWidth <= 0 || screenHeight <= 0) {
        // No screen to measure: fall back to the reference size.
        s.aspectRatio = kDefaultAspectRatio;
        s.width = 480;
        s.height = 270;
        return s;
    }
    const double r = static_cast<double>(screenWidth) / static_cast<double>(screenHeight);
    double w = 1920;
    double h = 1080;
    if (r < kDefaultAspectRatio) {
        // The narrower screen keeps the width and gains height: 1024 x 768 gives r = 1.333 and h =
        // 1440, so the stage becomes 480 x 360.
        h = static_cast<int>(1920.0 / r);
    } else if (r > kDefaultAspectRatio) {
        w = static_cast<int>(1080.0 * r);
    }
    s.aspectRatio = r;
    s.width = static_cast<int>(w * 0.25);
    s.height = static_cast<int>(h * 0.25);
    return s;
}

StageView letterbox(int outputWidth, int outputHeight, int stageWidth, int stageHeight) {
    StageView v{0, 0, outputWidth, outputHeight};
    if (outputWidth <= 0 || outputHeight <= 0 || stageWidth <= 0 || stageHeight <= 0) return v;
    const double scale = std::min(static_cast<double>(outputWidth) / stageWidth,
                                  static_cast<double>(outputHeight) / stageHeight);
    const int w = static_cast<int>(std::lround(stageWidth * scale));
    const int h = static_cast<int>(std::lround(stageHeight * scale));
    // The leftover is compared with the size of one stage pixel. A 480 x 270 stage in 960 x 600
    // has scale 2 and h = 540; the 60 left over give y = 30. In 961 x 540 the single spare column
    // is less than 2, so the width stays 961.
    if (outputWidth - w >= scale) {
        v.width = w;
        v.x = (outputWidth - w) / 2;
    }
    if (outputHeight - h >= scale) {
        v.height = h;
        v.y = (outputHeight - h) / 2;
    }
    return v;
}

} // namespace skarnel
