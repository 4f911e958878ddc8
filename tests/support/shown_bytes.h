// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Bytes as a failure message shows them: as a C string literal would spell
// them, so that keys, escape sequences and code page bytes read the way the
// tests write them ("\x1b[21~", "d\x82mo").

#include <string>
#include <string_view>

namespace support {

// Printable ASCII as itself, a backslash and a double quote escaped with a
// backslash, every other byte as \x and two lower-case hex digits.
std::string shown_bytes(std::string_view bytes);

}  // namespace support
