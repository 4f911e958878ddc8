// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The version of the system, which the launcher checks before anything else.

#include <utility>

namespace kstrlhop::windows {

// The version of Windows itself as (major, minor), not the one a
// compatibility setting would make the program believe.
std::pair<int, int> system_version();

}  // namespace kstrlhop::windows
