// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// What the terminal's characters are, as the locale's character set says,
// and the launcher's code page 437 text in them where it leaves the
// launcher: command lines.

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace kstrlhop::posix {

enum class Charset : std::uint8_t {
    utf8,       // Unicode: code page 437 is shown and typed as its Unicode forms
    ascii,      // the C (POSIX) locale: nothing past ASCII is shown raw or taken
    eight_bit,  // another 8-bit set: each byte is one character, passed through
};

// The charset of a locale's codeset name, as nl_langinfo(CODESET) gives it.
Charset charset_named(std::string_view codeset);

// The charset of the locale in force (LC_CTYPE).
Charset locale_charset();

// Which of the bytes 0x80-0xFF are characters in the locale in force (bit
// b - 0x80): in ISO 8859 the C1 controls 0x80-0x9F are not, in KOI8-R
// every byte is.
std::bitset<128> locale_high_characters();

// A command line as the interpreter gets it: in a UTF-8 locale each code
// page 437 character in its Unicode form; in any other, the bytes as they
// are (typed in the locale's own set, they are what the player typed).
std::string command_text(std::string_view cp437, Charset charset);

}  // namespace kstrlhop::posix
