// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "console/failure_report.h"

#include <cstdio>

#include "console/ending.h"

namespace kstrlhop {

// Tells the player about a failure, on the console or on redirected output, and holds the screen
// until a key is pressed. Both console paths begin with a line break, so that the message starts
// on a row of its own. A site of service 2, check 3 reads "0002:0003".
std::string failure_line(const Failure& failure) {
    char site[16];
    std::snprintf(site, sizeof site, "%04X:%04X", unsigned{failure.site.service}, unsigned{failure.site.check});
    return failure.message + " in module KSTRLHOP at address " + site;
}

void report_failure(Console& console, StandardOutput& out, const Failure& failure) {
    if (out.is_console()) {
        console.end_line();
        console.print_line(failure_line(failure));
        return;
    }
    std::string report = "\n";
    report += failure_line(failure);
    report += '\n';
    out.write(report);
}

void hit_any_key(Console& console, StandardOutput& out) {
    if (!out.both_console()) return;
    console.end_line();
    console.print_inline("Hit any key to return to system");
    console.flush();
    // The pause must precede the discard, so that keys arriving meanwhile are dropped too.
    out.pause();
    console.discard_typed_ahead();
    try {
        while (console.poll_key().empty()) console.wait_for_key();
    } catch (const InputGone&) {
        // Nobody is left to answer.
    }
    console.end_line();
    console.flush();
}

}  // namespace kstrlhop
