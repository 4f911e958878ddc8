// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Text between the launcher and the Win32 calls, which speak UTF-16.

#include <string>
#include <string_view>

namespace kstrlhop::windows {

std::wstring wide_from_utf8(std::string_view utf8);
std::string utf8_from_wide(std::wstring_view wide);
// Code page 437 text as the characters its bytes stand for.
std::wstring wide_from_cp437(std::string_view cp437);

}  // namespace kstrlhop::windows
