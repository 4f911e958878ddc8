// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/windows/key_records.h"

#include <algorithm>
#include <optional>

#include "dos/cp437.h"
#include "dos/keys.h"

namespace kstrlhop::windows {

namespace {

std::uint8_t modifiers_of(std::uint32_t state) {
    std::uint8_t held = no_modifier;
    if ((state & key_state::shift) != 0) held |= shift;
    if ((state & (key_state::left_ctrl | key_state::right_ctrl)) != 0) held |= ctrl;
    if ((state & (key_state::left_alt | key_state::right_alt)) != 0) held |= alt;
    return held;
}

std::optional<EditingKey> editing_key_of(std::uint16_t virtual_key) {
    switch (virtual_key) {
        case vk::home: return EditingKey::home;
        case vk::up: return EditingKey::up;
        case vk::prior: return EditingKey::page_up;
        case vk::left: return EditingKey::left;
        case vk::right: return EditingKey::right;
        case vk::end: return EditingKey::end;
        case vk::down: return EditingKey::down;
        case vk::next: return EditingKey::page_down;
        case vk::insert: return EditingKey::insert;
        case vk::del: return EditingKey::del;
        default: return std::nullopt;
    }
}

// The character of a main-keyboard key that has an Alt code: letters
// upper case with Shift, as the terminal's Esc-and-letter gives them.
std::optional<unsigned char> alt_character(std::uint16_t virtual_key, bool shifted) {
    if (virtual_key >= 'A' && virtual_key <= 'Z') {
        return static_cast<unsigned char>(shifted ? virtual_key : virtual_key - 'A' + 'a');
    }
    if (virtual_key >= '0' && virtual_key <= '9') return static_cast<unsigned char>(virtual_key);
    if (virtual_key == vk::oem_minus) return '-';
    if (virtual_key == vk::oem_plus) return '=';
    return std::nullopt;
}

// A typed UTF-16 unit. A character beyond the Basic Multilingual Plane
// comes as two records: the first rings the bell, the second gives nothing.
std::optional<KeyPress> typed(char16_t c) {
    if (c == 0) return std::nullopt;
    if (c >= 0xDC00 && c <= 0xDFFF) return std::nullopt;
    if (c >= 0xD800 && c <= 0xDBFF) return unmappable_press();
    if (c < 0x20 || c == 0x7F) return character(static_cast<unsigned char>(c));
    const std::optional<unsigned char> byte = unicode_to_cp437(c);
    return byte ? character(*byte) : unmappable_press();
}

std::optional<KeyPress> press_of(const KeyRecord& record) {
    const std::uint16_t key = record.virtual_key;
    const std::uint8_t held = modifiers_of(record.control_state);
    if (key >= vk::f1 && key <= vk::f12) return function_key(key - vk::f1 + 1, held);
    // With Num Lock on, the keypad's cursor keys type digits instead.
    const bool from_cursor_block = record.character == 0 || (record.control_state & key_state::enhanced) != 0;
    if (const std::optional<EditingKey> editing = editing_key_of(key); editing && from_cursor_block) {
        return editing_key(*editing, held);
    }
    switch (key) {
        case vk::escape: return character(27);  // wine reports it with character 0
        case vk::cancel: return std::nullopt;   // Ctrl+Break is reported as a console control event
        case vk::tab:
            if ((held & shift) != 0) return shift_tab();
            break;
        default: break;
    }
    // AltGr is Ctrl+Alt to the console; what it types is a character.
    const bool alt_gr_typing = (held & ctrl) != 0 && (held & alt) != 0 && record.character >= 0x20;
    if ((held & alt) != 0 && !alt_gr_typing) {
        if (const std::optional<unsigned char> c = alt_character(key, (held & shift) != 0)) {
            if (std::optional<KeyPress> press = alt_key(*c)) {
                press->modifiers = held;
                return press;
            }
        }
    }
    return typed(record.character);
}

}  // namespace

std::vector<KeyPress> presses_of(const KeyRecord& record) {
    if (!record.key_down) return {};
    const std::optional<KeyPress> press = press_of(record);
    if (!press) return {};
    return std::vector<KeyPress>(std::max<std::size_t>(record.repeat_count, 1), *press);
}

}  // namespace kstrlhop::windows
