// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Code page 437 text in the encoding of the launcher's locale, for what
// leaves the launcher: command lines.

#include <string>
#include <string_view>

namespace kstrlhop::posix {

// Each character in the locale's encoding; one the encoding has no form
// for stays the code page byte it was.
std::string cp437_to_locale(std::string_view cp437);

}  // namespace kstrlhop::posix
