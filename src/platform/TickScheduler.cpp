#include "platform/TickScheduler.hpp"

namespace skarnel {

void TickScheduler::reset(double nowSeconds) {
    last_ = nowSeconds;
    pending_ = 0;
    started_ = true;
}

int TickScheduler::ticksDue(double nowSeconds) {
    if (!started_) reset(nowSeconds);
    double elapsed = nowSeconds - last_;
    last_ = nowSeconds;
    if (elapsed < 0) elapsed = 0;
    pending_ += elapsed;
    // Accept a frame that lands a hair early (display clocks jitter around 1/60 s).
    constexpr double kSlack = 1e-4; // seconds
    int ticks = 0;
    while (pending_ + kSlack >= kTickSeconds && ticks < kMaxTicksPerFrame) {
        pending_ -= kTickSeconds;
        ++ticks;
    }
    if (ticks == kMaxTicksPerFrame && pending_ > kTickSeconds) pending_ = 0;
    return ticks;
}

} // namespace skarnel
