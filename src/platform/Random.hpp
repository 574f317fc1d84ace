#pragma once
// The game's one source of random numbers. Every draw of the game comes from it, in the
// order the game runs, so a run is a function of its seed and its input alone: the same
// build, input and seed replay exactly.
#include <cstdint>
#include <optional>
#include <random>

namespace skarnel {

class Random final {
public:
    /// The seed of a headless run that names none, and of tests.
    static constexpr std::uint64_t kDefaultSeed = 20240611;

    explicit Random(std::uint64_t seed = kDefaultSeed) { reseed(seed); }

    /// Starts the sequence of `seed` again from its first number.
    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    /// A uniform number in [0, 1). The conversion is written here, not left to a standard
    /// library's distribution, so every build gives the same numbers for a seed.
    double uniform();
    /// A uniform number in [low, high).
    double uniform(double low, double high) { return low + (high - low) * uniform(); }
    /// 32 uniform bits (seeds of the particle emitters' bursts).
    std::uint32_t bits32() {
        ++draws_;
        return static_cast<std::uint32_t>(engine_() >> 32);
    }
    /// Numbers drawn since the last reseed.
    std::uint64_t draws() const { return draws_; }

    /// Checks only: every later uniform() returns `value` (nullopt: back to the sequence).
    void forceRolls(std::optional<double> value) { forced_ = value; }

private:
    std::mt19937_64 engine_;
    std::uint64_t seed_ = 0;
    std::uint64_t draws_ = 0;
    std::optional<double> forced_;
};

/// A seed from the wall clock, for a normal (not scripted) run.
std::uint64_t clockSeed();

} // namespace skarnel
