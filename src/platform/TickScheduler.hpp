#pragma once
// Fixed-rate game ticks from real time: the game always advances in steps of 1/60 s, however
// fast or slow the display refreshes.

namespace skarnel {

class TickScheduler final {
public:
    static constexpr double kTickSeconds = 1.0 / 60.0; ///< one game tick
    static constexpr int kMaxTicksPerFrame = 4; ///< a slow frame runs at most this many ticks

    /// Forgets the time accumulated so far and counts from `nowSeconds` (start, activation).
    void reset(double nowSeconds);

    /// The ticks due at `nowSeconds`, at most kMaxTicksPerFrame; time beyond that is dropped,
    /// so the game slows down instead of spiralling after a long stall.
    int ticksDue(double nowSeconds);

private:
    double last_ = 0;
    double pending_ = 0;
    bool started_ = false;
};

} // namespace skarnel
