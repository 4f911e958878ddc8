// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "summary.h"

#include <algorithm>
#include <cstdio>

namespace bench {

// Sorts its own copy, so the caller's samples keep their order. An even count takes the mean of
// the middle two: 4, 1, 3, 2 gives 2.5.
std::optional<Summary> summarize(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return Summary{median, values.front(), values.back(), n};
}

std::string spread(const std::optional<Summary>& s, const char* unit, int decimals) {
    if (!s) return "-";
    const int d = decimals;
    char text[96];
    // Compares the exact values, not the rounded ones: 1.001 and 1.002 with two decimals still
    // print a range, "1.00 ms (1.00-1.00)".
    if (s->min == s->max) {
        std::snprintf(text, sizeof text, "%.*f%s", d, s->median, unit);
    } else {
        std::snprintf(text, sizeof text, "%.*f%s (%.*f-%.*f)", d, s->median, unit, d, s->min, d, s->max);
    }
    return text;
}

}  // namespace bench
