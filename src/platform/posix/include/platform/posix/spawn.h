// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Starting a program and waiting for it.

#include <string>
#include <vector>

#include "console/command.h"

namespace kstrlhop::posix {

// Runs `program` with `arguments` (argv[0] first) in `environment` (its
// "NAME=value" entries) and waits until it ends. The child starts with the default
// handling of every signal the terminal's keys send.
CommandStart spawn_and_wait(const std::string& program, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment);

}  // namespace kstrlhop::posix
