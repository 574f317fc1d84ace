/*
 * Collects a tween's settings through chained calls; no property is read or set while it is being
 * built.
 */
#include "platform/Tween.hpp"

#include <cmath>

namespace skarnel {
namespace {

// NaN and infinity become 0 just like negative values, so a stored duration or delay is always
// finite.
double nonNegative(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

} // namespace

Tween::Tween(const void* target, LifetimeRef owner, double seconds, EasingFunction easing)
    : target_(target), owner_(std::move(owner)), duration_(nonNegative(seconds)),
      easing_(easing != nullptr ? easing : easing::linear) {}

Tween& Tween::animate(std::function<double()> getter, std::function<void(double)> setter,
                      double endValue) {
    if (getter && setter) {
        // The start of 0.0 is only a filler, as the real value is read when the tween starts. A
        // pair with an empty function is ignored.
        properties_.push_back(Property{std::move(getter), std::move(setter), 0.0, endValue});
    }
    return *this;
}

Tween& Tween::delay(double seconds) {
    delay_ = nonNegative(seconds);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

} // namespace skarnel
