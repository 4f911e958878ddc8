// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "key_names.h"

#include <utility>
#include <vector>

#include "platform/posix/key_decoder.h"

namespace kstrlhop::tools {

namespace {

using kstrlhop::EditingKey;

constexpr std::array<std::pair<EditingKey, std::string_view>, 10> editing_keys = {{
    {EditingKey::home, "Home"},
    {EditingKey::up, "Up"},
    {EditingKey::page_up, "PageUp"},
    {EditingKey::left, "Left"},
    {EditingKey::right, "Right"},
    {EditingKey::end, "End"},
    {EditingKey::down, "Down"},
    {EditingKey::page_down, "PageDown"},
    {EditingKey::insert, "Insert"},
    {EditingKey::del, "Delete"},
}};

constexpr int function_key_count = 12;
constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view top_row = "1234567890-=";

// What the decoder makes of `bytes` when nothing else follows them.
std::vector<KeyPress> decoded(std::string_view bytes) {
    posix::KeyDecoder decoder;
    std::vector<KeyPress> presses;
    decoder.feed(bytes, presses);
    decoder.time_out(presses);
    return presses;
}

// Esc and the key together: the key with Alt, as terminals send it.
std::vector<KeyPress> with_alt(char c) {
    const char bytes[] = {'\x1b', c};
    return decoded(std::string_view(bytes, sizeof bytes));
}

}  // namespace

KeyNames::KeyNames() {
    // Shift leaves the code of a cursor key as it is: only Ctrl and Alt name one of their own.
    for (const std::uint8_t modifiers : {no_modifier, shift, ctrl, alt}) {
        for (int number = 1; number <= function_key_count; ++number) {
            add(function_key(number, modifiers), "F" + std::to_string(number));
        }
        if (modifiers == shift) continue;
        for (const auto& [key, name] : editing_keys) add(editing_key(key, modifiers), name);
    }
    add(shift_tab(), "Tab");
    for (const char c : letters) {
        for (const KeyPress& press : with_alt(c)) add(press, std::string(1, static_cast<char>(c - 'a' + 'A')));
    }
    for (const char c : top_row) {
        for (const KeyPress& press : with_alt(c)) add(press, std::string(1, c));
    }
    // NUL, which Ctrl+Space and Ctrl+@ send, comes through as a code of its own.
    for (const KeyPress& press : decoded(std::string_view("\0", 1))) {
        if (press.extended()) extended_[static_cast<unsigned char>(press.text[1])] = "Ctrl+@";
    }
}

void KeyNames::add(const KeyPress& press, std::string_view key_name) {
    if (!press.extended()) return;
    if (press.key != 0 && keys_[press.key].empty()) keys_[press.key] = key_name;
    const auto code = static_cast<unsigned char>(press.text[1]);
    const std::string held = press.modifiers == no_modifier ? std::string() : modifier_names(press.modifiers) + "+";
    extended_[code] = held + std::string(key_name);
}

std::string modifier_names(std::uint8_t modifiers) {
    std::string names;
    const auto append = [&names](std::string_view name) {
        if (!names.empty()) names += '+';
        names += name;
    };
    if ((modifiers & shift) != 0) append("Shift");
    if ((modifiers & ctrl) != 0) append("Ctrl");
    if ((modifiers & alt) != 0) append("Alt");
    return names.empty() ? "none" : names;
}

}  // namespace kstrlhop::tools
