// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/windows/wide_text.h"

#include <windows.h>

#include "dos/cp437.h"

namespace kstrlhop::windows {

// Converts between UTF-8, code page 437 and Windows wide text. Both UTF-8 directions call the
// system twice, first without a buffer to learn the length, then to fill a string of that size.
// Empty text returns early, since the system calls treat a length of zero as an error.
std::wstring wide_from_utf8(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string utf8_from_wide(std::wstring_view wide) {
    if (wide.empty()) return {};
    // Counted in bytes, not characters: a lone é gives 2.
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring wide_from_cp437(std::string_view cp437) {
    std::wstring wide;
    wide.reserve(cp437.size());
    // Plain char may be signed: without the cast, byte 0x82 would reach the lookup as -126.
    for (char byte : cp437) wide.push_back(static_cast<wchar_t>(cp437_glyph(static_cast<unsigned char>(byte))));
    return wide;
}

}  // namespace kstrlhop::windows
