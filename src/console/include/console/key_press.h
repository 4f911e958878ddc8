// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// One key press as the keyboard input sees it.

#include <cstdint>
#include <string>

namespace kstrlhop {

// Modifier keys held with a press; a bit set.
enum Modifier : std::uint8_t {
    no_modifier = 0,
    shift = 1,
    ctrl = 2,
    alt = 4,
};

// PC scan codes of the physical keys the launcher cares about by name.
namespace scan {
inline constexpr std::uint8_t f1 = 59;
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t page_up = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t page_down = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
}  // namespace scan

struct KeyPress {
    // What poll_key delivers: one byte for a character or control code,
    // or two bytes, NUL and the (modified) scan code, for an extended key.
    std::string text;
    // The physical key's scan code without modifiers (F1 is 59 whatever is
    // held); 0 when the key is known only by its character.
    std::uint8_t key = 0;
    std::uint8_t modifiers = no_modifier;
    // A typed character that has no code page 437 form: it delivers nothing
    // and is answered with the bell.
    bool unmappable = false;
    // Ctrl+Break, where the system reports it as a key of its own: nothing
    // at a single-key question, the end of the program in a typed line.
    bool break_key = false;

    bool extended() const { return text.size() == 2 && text[0] == '\0'; }
    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// A plain character or control code.
inline KeyPress character(unsigned char c, std::uint8_t key = 0) {
    return KeyPress{std::string(1, static_cast<char>(c)), key, no_modifier, false};
}

// A typed character that has no code page 437 form.
inline KeyPress unmappable_press() {
    KeyPress press;
    press.unmappable = true;
    return press;
}

// Ctrl+Break.
inline KeyPress break_press() {
    KeyPress press;
    press.break_key = true;
    return press;
}

// An extended key: `code` is what poll_key delivers behind NUL, `key` the
// unmodified physical key.
inline KeyPress extended_key(std::uint8_t code, std::uint8_t key, std::uint8_t modifiers = no_modifier) {
    std::string text(1, '\0');
    text.push_back(static_cast<char>(code));
    return KeyPress{text, key, modifiers, false};
}

}  // namespace kstrlhop
