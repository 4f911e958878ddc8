// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// What a service raises when it cannot do its job: the name reader at the end
// of its list, running a command that is too long or cannot start. The
// program ends with the failure report (console/failure_report.h).
//
// It stands apart from both, so that the names depend on nothing of the
// console: the launcher uses names and console, the console holds the
// interfaces each platform implements, and both raise this. It uses no
// other layer.

#include <cstdint>
#include <string>

namespace kstrlhop {

// Where a failure was raised, shown as two groups of four hex digits.
struct FailureSite {
    std::uint16_t service = 0;
    std::uint16_t check = 0;
};

// A service could not do its job; the program ends with the failure report.
struct Failure {
    std::string message;
    FailureSite site;
};

}  // namespace kstrlhop
