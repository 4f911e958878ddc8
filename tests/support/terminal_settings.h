// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// A terminal's line settings as a value that compares whole: every flag
// word, the line discipline, every control character and both line speeds
// (struct termios has padding, so it cannot be compared as bytes).

#include <termios.h>

#include <ostream>

namespace support {

struct TerminalSettings {
    termios value{};
};

// Equal in every field a program can set.
bool operator==(const TerminalSettings& a, const TerminalSettings& b);
// The fields in hexadecimal and the speeds, for failure messages.
std::ostream& operator<<(std::ostream& out, const TerminalSettings& settings);

}  // namespace support
