#pragma once
// A number rounded to the nearest whole one, halves away from zero, as an
// index: what std::lround gives for the non-negative numbers the launcher
// rounds (counters and digit keys), without the maths library, which the
// launcher would otherwise load at every start for this alone.

#include <cstddef>

namespace kstrlhop {

// `value` is non-negative and below 2^63.
constexpr std::size_t nearest_index(double value) {
    const auto whole = static_cast<std::size_t>(value);  // truncated
    // Exact: `value` and its whole part are close enough for the
    // subtraction to round nothing away.
    return value - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
}

}  // namespace kstrlhop
