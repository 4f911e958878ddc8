// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The codes the DOS keyboard delivers for keys pressed with Shift, Ctrl or
// Alt. Every platform's keyboard turns what it reads into these.

#include <cstdint>
#include <optional>

#include "console/key_press.h"

namespace kstrlhop {

// The cursor and editing keys, each with DOS codes of its own.
enum class EditingKey : std::uint8_t { home, up, page_up, left, right, end, down, page_down, insert, del };

// F`number` (1-12) as DOS delivers it with `modifiers` held: Alt outranks Ctrl, Ctrl outranks Shift.
KeyPress function_key(int number, std::uint8_t modifiers = no_modifier);
// A cursor or editing key as DOS delivers it: Alt outranks Ctrl, Shift alone gives the plain code.
KeyPress editing_key(EditingKey key, std::uint8_t modifiers = no_modifier);
// The cursor or editing key whose physical key (plain code) is `key`.
std::optional<EditingKey> editing_key_for(std::uint8_t key);
// Shift+Tab.
KeyPress shift_tab();
// Alt with a letter (an upper-case one: Alt+Shift), a digit, - or = of the
// main keyboard; nullopt for any other character, which has no Alt code.
std::optional<KeyPress> alt_key(unsigned char c);

}  // namespace kstrlhop
