// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The version of the system, which the launcher checks before anything else.

#include <utility>

namespace kstrlhop::posix {

// The system's version as (major, minor), as DOS reports it: one that the
// Linux stand-ins are good for.
std::pair<int, int> system_version();

}  // namespace kstrlhop::posix
