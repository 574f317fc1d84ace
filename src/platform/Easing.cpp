#include "platform/Easing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skarnel::easing {
namespace {

constexpr double kElasticPeriod = 0.3; // fraction of the tween's length per swing

double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

} // namespace

double linear(double t) { return clamp01(t); }

double easeIn(double t) {
    t = clamp01(t);
    return t * t * t;
}

double easeOut(double t) {
    const double u = 1.0 - clamp01(t);
    return 1.0 - u * u * u;
}

double easeInOut(double t) {
    t = clamp01(t);
    if (t < 0.5) {
        return 4.0 * t * t * t;
    }
    const double u = 2.0 - 2.0 * t;
    return 1.0 - u * u * u / 2.0;
}

double elasticOut(double t) {
    t = clamp01(t);
    // The formula approaches 1 but does not reach it exactly at t = 1: pin both ends.
    if (t <= 0.0 || t >= 1.0) {
        return t;
    }
    const double shift = kElasticPeriod / 4.0;
    return std::pow(2.0, -10.0 * t) *
               std::sin((t - shift) * 2.0 * std::numbers::pi / kElasticPeriod) +
           1.0;
}

} // namespace skarnel::easing
