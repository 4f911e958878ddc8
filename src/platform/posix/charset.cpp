// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/charset.h"

#include <array>
#include <cctype>
#include <langinfo.h>

#include "dos/cp437.h"

namespace kstrlhop::posix {

// The comparison is exact, case included; a name not listed here counts as eight_bit.
Charset charset_named(std::string_view codeset) {
    if (codeset == "UTF-8") return Charset::utf8;
    // glibc names the C locale's set ANSI_X3.4-1968; other C libraries say ASCII.
    static constexpr std::array<std::string_view, 3> ascii_names = {"ANSI_X3.4-1968", "ASCII", "US-ASCII"};
    for (const std::string_view name : ascii_names) {
        if (codeset == name) return Charset::ascii;
    }
    return Charset::eight_bit;
}

// nl_langinfo answers for the locale now in force, which is "C" until setlocale has been called.
Charset locale_charset() {
    const char* codeset = nl_langinfo(CODESET);
    return charset_named(codeset != nullptr ? codeset : "");
}

// Bit 0 stands for byte 0x80 and bit 127 for 0xFF, so 0xE9 is found at bit 105. isprint, too,
// follows the current locale.
std::bitset<128> locale_high_characters() {
    std::bitset<128> shown;
    for (int byte = 0x80; byte <= 0xFF; ++byte) shown[static_cast<std::size_t>(byte - 0x80)] = std::isprint(byte) != 0;
    return shown;
}

std::string command_text(std::string_view cp437, Charset charset) {
    if (charset == Charset::utf8) return cp437_to_utf8(cp437);
    // Outside UTF-8 the bytes go through unconverted.
    return std::string(cp437);
}

}  // namespace kstrlhop::posix
