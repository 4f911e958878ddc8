// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// What the terminal's characters are, as the locale's character set says.

#include <cstdint>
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

}  // namespace kstrlhop::posix
