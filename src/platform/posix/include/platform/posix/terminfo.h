// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Reading the terminal's description from the terminfo database: its
// control strings and its key strings.

#include <optional>
#include <string>
#include <vector>

#include "platform/posix/key_decoder.h"
#include "platform/posix/terminal.h"

namespace kstrlhop::posix {

// Loads the description of TERM for `fd`, or of xterm when terminfo does
// not know TERM. nullopt when neither can be loaded.
std::optional<ControlStrings> load_terminfo(int fd);

// A tparm template filled with one or two numbers.
std::string fill(const std::string& pattern, int first, int second = 0);

// This terminal's function, cursor and editing key strings as presses, as
// the terminal sends them in keypad-transmit mode; call after
// load_terminfo() succeeded.
std::vector<KeyString> terminfo_key_strings();

}  // namespace kstrlhop::posix
