#pragma once
// Easing curves for tweens. Each maps the elapsed fraction t of a tween (0..1) to the
// fraction of the way from the start value to the end value. Every curve gives exactly 0
// at t = 0 and exactly 1 at t = 1; inputs outside 0..1 are clamped.

namespace skarnel {

/// An easing curve: elapsed fraction in, progress fraction out.
using EasingFunction = double (*)(double t);

namespace easing {

/// f(t) = t
double linear(double t);
/// Cubic ease-in, slow start: f(t) = t^3
double easeIn(double t);
/// Cubic ease-out, slow end: f(t) = 1 - (1 - t)^3
double easeOut(double t);
/// Cubic ease-in-out, symmetric about (0.5, 0.5):
/// f(t) = 4 t^3 for t < 0.5, else 1 - (2 - 2t)^3 / 2
double easeInOut(double t);
/// Elastic ease-out with period p = 0.3 (of the tween's length) and amplitude 1: it shoots
/// past 1 (to about 1.37) and swings back, settling on 1:
/// f(t) = 2^(-10 t) * sin((t - p/4) * 2 pi / p) + 1 for 0 < t < 1; f(0) = 0, f(1) = 1.
double elasticOut(double t);

} // namespace easing
} // namespace skarnel
