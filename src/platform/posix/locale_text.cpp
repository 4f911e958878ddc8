// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/locale_text.h"

#include <cstring>
#include <iconv.h>
#include <langinfo.h>

#include "dos/cp437.h"

namespace kstrlhop::posix {

namespace {

// One character's UTF-8 form in the locale's encoding, if it has one.
bool convert(iconv_t to_locale, const std::string& utf8, std::string& out) {
    char buffer[16];
    char* in = const_cast<char*>(utf8.data());
    std::size_t in_left = utf8.size();
    char* at = buffer;
    std::size_t out_left = sizeof buffer;
    if (iconv(to_locale, &in, &in_left, &at, &out_left) == static_cast<std::size_t>(-1)) {
        // A call with null buffers puts the descriptor back in its initial state, so a character
        // that failed leaves nothing behind for the next one.
        iconv(to_locale, nullptr, nullptr, nullptr, nullptr);
        return false;
    }
    // iconv has moved `at` past the last byte it wrote, so the difference is the length.
    out.append(buffer, static_cast<std::size_t>(at - buffer));
    return true;
}

}  // namespace

std::string cp437_to_locale(std::string_view cp437) {
    const char* codeset = nl_langinfo(CODESET);
    if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return cp437_to_utf8(cp437);

    const iconv_t to_locale = iconv_open(codeset != nullptr ? codeset : "ASCII", "UTF-8");
    std::string out;
    for (char c : cp437) {
        const auto byte = static_cast<unsigned char>(c);
        // ASCII bytes go out unchanged, and so does every byte when iconv_open failed. In an
        // ISO-8859-1 locale, byte 0x82 (é) becomes C3 A9 in UTF-8 and then the single byte E9.
        if (byte < 0x80 || to_locale == reinterpret_cast<iconv_t>(-1) ||
            !convert(to_locale, cp437_to_utf8(std::string_view(&c, 1)), out)) {
            out += c;
        }
    }
    if (to_locale != reinterpret_cast<iconv_t>(-1)) iconv_close(to_locale);
    return out;
}

}  // namespace kstrlhop::posix
