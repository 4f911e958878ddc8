// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/charset.h"

#include <array>
#include <langinfo.h>

namespace kstrlhop::posix {

Charset charset_named(std::string_view codeset) {
    if (codeset == "UTF-8") return Charset::utf8;
    // glibc names the C locale's set ANSI_X3.4-1968; other C libraries say ASCII.
    static constexpr std::array<std::string_view, 3> ascii_names = {"ANSI_X3.4-1968", "ASCII", "US-ASCII"};
    for (const std::string_view name : ascii_names) {
        if (codeset == name) return Charset::ascii;
    }
    return Charset::eight_bit;
}

Charset locale_charset() {
    const char* codeset = nl_langinfo(CODESET);
    return charset_named(codeset != nullptr ? codeset : "");
}

}  // namespace kstrlhop::posix
