/*
 * Pins down the number generator: a seed fixes its sequence, ranged draws spread evenly, and
 * forced rolls still use up draws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.hpp"

namespace skarnel {
namespace {

std::vector<double> draws(Random& r, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i)
        out.push_back(r.uniform());
    return out;
}

TEST(Random, ASeedGivesOneSequenceAndReseedingStartsItAgain) {
    Random a(7);
    Random b(7);
    Random c(8);
    const std::vector<double> first = draws(a, 1000);
    EXPECT_EQ(first, draws(b, 1000));
    EXPECT_NE(first, draws(c, 1000));
    a.reseed(7);
    EXPECT_EQ(draws(a, 1000), first);
    // 1000 and not 2000, because reseeding also sets the draw count back.
    EXPECT_EQ(a.draws(), 1000u);
    for (double n : first) {
        ASSERT_GE(n, 0.0);
        ASSERT_LT(n, 1.0);
    }
}

TEST(Random, DrawsSpreadOverTheirRange) {
    Random r;
    int below[4] = {};
    for (int i = 0; i < 40000; ++i) {
        const double n = r.uniform(-0.02, 0.02);
        ASSERT_GE(n, -0.02);
        ASSERT_LT(n, 0.02);
        // Sorts draws into quarters of the range: -0.015 gives 0.5, so index 0.
        ++below[static_cast<int>((n + 0.02) / 0.01)];
    }
    for (int quarter : below)
        EXPECT_NEAR(quarter, 10000, 400);
}

TEST(Random, ForcedRollsLeaveTheSequenceWhereItWouldBe) {
    Random forced(3);
    Random plain(3);
    forced.forceRolls(0.25);
    EXPECT_EQ(draws(forced, 5), std::vector<double>(5, 0.25));
    forced.forceRolls(std::nullopt);
    // Skips the five draws that the forced rolls used up in the other generator.
    draws(plain, 5);
    EXPECT_EQ(draws(forced, 10), draws(plain, 10));
}

} // namespace
} // namespace skarnel
