// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Code page 437, the character set of the DOS screen and keyboard, to and
// from Unicode.

#include <optional>
#include <string>
#include <string_view>

namespace kstrlhop {

// The screen glyph of one byte: control bytes as ☺ ♥ ..., NUL as a blank.
// Every glyph lies in Unicode's Basic Multilingual Plane.
char32_t cp437_glyph(unsigned char byte);

// Every byte as its screen glyph in UTF-8: control bytes as ☺ ♥ ..., NUL as a blank.
std::string cp437_to_utf8(std::string_view cp437);

// Every byte as ASCII can show it: bytes past 0x7F, which have no ASCII form, as '?'.
std::string cp437_to_ascii(std::string_view cp437);

// The byte of a typed character (printable ASCII or one of 0x80-0xFF's); nullopt when it has none.
std::optional<unsigned char> unicode_to_cp437(char32_t c);

}  // namespace kstrlhop
