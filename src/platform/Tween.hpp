#pragma once
// A tween: moves one or more numeric properties from the values they have when it starts
// to given end values over a duration, along an easing curve. Built here, then handed to a
// Clock, which owns and runs it.
#include <cmath>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Easing.hpp"
#include "platform/Lifetime.hpp"

namespace skarnel {

class Clock;

/// A description of one tween. Movable; a Clock takes it over in Clock::add.
class Tween final {
public:
    /// target: the key Clock::removeTweens matches (usually the address of the object whose
    /// properties move); owner: the lifetime of whatever the properties and callbacks
    /// belong to; once it has ended the tween is dropped and never touches them again.
    /// A default LifetimeRef is never alive, so a tween given one never runs.
    /// seconds: duration (negative counts as 0).
    Tween(const void* target, LifetimeRef owner, double seconds,
          EasingFunction easing = easing::linear);

    /// Moves a numeric field to endValue. Integer fields get the nearest whole number.
    template <typename T>
    requires std::is_arithmetic_v<T> &&
        (!std::same_as<T, bool>)Tween& animate(T* field, double endValue) {
        return animate([field] { return static_cast<double>(*field); },
                       [field](double v) {
                           if constexpr (std::is_integral_v<T>) {
                               *field = static_cast<T>(std::llround(v));
                           } else {
                               *field = static_cast<T>(v);
                           }
                       },
                       endValue);
    }

    /// Moves a property reached through a getter and a setter to endValue.
    Tween& animate(std::function<double()> getter, std::function<void(double)> setter,
                   double endValue);

    /// Waits this many seconds (negative counts as 0) before starting; the start values are
    /// read when the wait is over.
    Tween& delay(double seconds);
    /// Called after every change of the values, the last one included.
    Tween& onUpdate(std::function<void()> callback);
    /// Called once, after the values have reached their end values.
    Tween& onComplete(std::function<void()> callback);

    const void* target() const { return target_; }
    double duration() const { return duration_; }
    double delaySeconds() const { return delay_; }

private:
    friend class Clock;

    struct Property {
        std::function<double()> get;
        std::function<void(double)> set;
        double start = 0;
        double end = 0;
    };

    const void* target_;
    LifetimeRef owner_;
    double duration_;
    EasingFunction easing_;
    double delay_ = 0;
    std::vector<Property> properties_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
};

} // namespace skarnel
