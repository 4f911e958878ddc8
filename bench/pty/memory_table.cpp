// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "memory_table.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "summary.h"

namespace bench {

namespace {

// The median over the sessions of what `mapping` had resident (0 in a
// session where it was not mapped).
double median_kib(const Figures& figures, const std::string& mapping) {
    // Each session adds exactly one value, so a mapping that only one session of three had, at 40
    // KiB, has the values 0, 0 and 40 and a median of 0.
    std::vector<double> values;
    for (const auto& session : figures.resident_at_peak) {
        const auto found = session.find(mapping);
        values.push_back(found == session.end() ? 0.0 : static_cast<double>(found->second));
    }
    const auto summary = summarize(values);
    return summary ? summary->median : 0.0;
}

}  // namespace

void write_memory_rows(std::ostream& out, const std::vector<Peer>& programs) {
    // The union over all programs and sessions: a mapping only one program has still gets a row,
    // with 0 for the others.
    std::set<std::string> mappings;
    for (const Peer& program : programs) {
        for (const auto& session : program.figures->resident_at_peak) {
            for (const auto& entry : session) mappings.insert(entry.first);
        }
    }
    std::vector<std::string> rows(mappings.begin(), mappings.end());
    // Needs at least one program, and the first one alone decides the order of the rows.
    const Figures& first = *programs.front().figures;
    // Mappings with equal medians, such as those the first program lacks, stay in the set's
    // ascending order of names because the sort is stable.
    std::stable_sort(rows.begin(), rows.end(), [&](const std::string& a, const std::string& b) {
        return median_kib(first, a) > median_kib(first, b);
    });

    out << "resident at the peak, KiB";
    for (const Peer& program : programs) out << '\t' << program.name;
    out << '\n';
    std::map<std::string, double> sums;
    for (const std::string& mapping : rows) {
        out << mapping;
        for (const Peer& program : programs) {
            const double kib = median_kib(*program.figures, mapping);
            // The sum keeps the fraction that the printed cell drops: two medians of 1.5 print as
            // 1 and 1, but add up to 3.
            sums[program.name] += kib;
            out << '\t' << static_cast<long long>(kib);
        }
        out << '\n';
    }
    out << "all (sum of the medians)";
    for (const Peer& program : programs) out << '\t' << static_cast<long long>(sums[program.name]);
    out << '\n';
}

}  // namespace bench
