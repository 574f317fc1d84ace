/*
 * Turns raw 64-bit Mersenne Twister output into fractions and counts the draws since the last
 * reseed.
 */
#include "platform/Random.hpp"

#include <chrono>

namespace skarnel {

void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
    draws_ = 0;
}

double Random::uniform() {
    ++draws_;
    // The engine steps even when a value is forced, so later numbers keep their place in the
    // sequence.
    const std::uint64_t bits = engine_();
    if (forced_) return *forced_;
    // The top 53 bits as a fraction: exactly representable, below 1.
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

std::uint64_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

} // namespace skarnel
