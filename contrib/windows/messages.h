// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// What an adapter tells the player, on its standard error: the first line
// behind the adapter's name, the others indented below it, each within 80
// columns. After a failure the message stays until Enter is pressed, when
// the adapter runs in a console: the launcher draws its title screen over
// it as soon as the command ends.

#include <initializer_list>
#include <string>
#include <string_view>

namespace kstrlhop::adapters {

// The adapter's name as its messages begin: "doom (kstrlhop adapter)".
void set_adapter_name(std::wstring_view name);

void say(std::initializer_list<std::wstring_view> lines);
// Another program's words, as they came.
void show(std::wstring_view text);

// "Press Enter to return to kstrlhop." and a wait for Enter, when standard
// input and error are the console; nothing otherwise.
void wait_for_enter();

// Says why, waits for Enter and ends the adapter with `status`.
[[noreturn]] void fail(unsigned status, std::initializer_list<std::wstring_view> lines);

// An exit status as a player reads it: small ones in decimal, Windows'
// own codes (0xC0000005) in hexadecimal.
std::wstring status_text(unsigned long status);

}  // namespace kstrlhop::adapters
