#include <gtest/gtest.h>

#include <cmath>

#include "names/nearest_index.h"

namespace kstrlhop {
namespace {

// The launcher rounds as std::lround does; the numbers that sit on or next
// to a half are where a hand-made rounding goes wrong.
TEST(NearestIndex, RoundsAsLroundDoes) {
    const double just_below_half = std::nextafter(0.5, 0.0);
    const double cases[] = {
        0.0, 0.25, just_below_half, 0.5, 0.75, 1.0, 1.5, 2.5, std::nextafter(2.5, 0.0), 2.5000000001, 3.0,
        9.0, 9.4999, 9.5, 1e15 + 0.5, 4503599627370495.5, 9007199254740993.0, 1e18,
    };
    for (double value : cases) {
        EXPECT_EQ(nearest_index(value), static_cast<std::size_t>(std::lround(value))) << value;
    }
}

TEST(NearestIndex, SinglePrecisionCountersRoundAsLroundDoes) {
    const float just_below_half = std::nextafter(0.5f, 0.0f);
    for (float value : {1.0f, 2.0f, 9.0f, just_below_half, 0.5f, 4.5f, std::nextafter(4.5f, 5.0f), 8388607.5f}) {
        EXPECT_EQ(nearest_index(value), static_cast<std::size_t>(std::lround(value))) << value;
    }
}

}  // namespace
}  // namespace kstrlhop
