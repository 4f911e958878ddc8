// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The environment a test starts a program with: its own, changed.

#include <string>
#include <vector>

namespace kstrlhop::testing {

// The test's environment with `changes` made in order ("NAME=value" sets,
// "NAME=" with nothing after it takes out), names compared in any case as
// Windows compares them, as a block for CreateProcessW with
// CREATE_UNICODE_ENVIRONMENT.
std::wstring environment_with(const std::vector<std::string>& changes);

// The value of one of the test's own variables, as UTF-8; empty when unset.
std::string own_variable(const char* name);

}  // namespace kstrlhop::testing
