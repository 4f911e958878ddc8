// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Median, smallest and largest of repeated measurements.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Summary {
    double median = 0;
    double min = 0;
    double max = 0;
    std::size_t count = 0;
};

// nullopt when there is nothing to sum up.
std::optional<Summary> summarize(std::vector<double> values);

// "median unit (min-max)", or just "value unit" when all samples agree; "-"
// for nothing.
std::string spread(const std::optional<Summary>& s, const char* unit, int decimals);

}  // namespace bench
