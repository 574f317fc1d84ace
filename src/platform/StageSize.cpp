#include "platform/StageSize.hpp"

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
        h = static_cast<int>(1920.0 / r);
    } else if (r > kDefaultAspectRatio) {
        w = static_cast<int>(1080.0 * r);
    }
    s.aspectRatio = r;
    s.width = static_cast<int>(w * 0.25);
    s.height = static_cast<int>(h * 0.25);
    return s;
}

} // namespace skarnel
