// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/terminfo_keys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// <term.h> defines a macro for every capability; it is included here only.
#include <curses.h>
#include <term.h>

namespace kstrlhop::posix {

namespace {

// terminfo has kf1 to kf63; past kf12 they are F1-F12 again, a dozen each
// with Shift, Ctrl, Ctrl+Shift, Alt and Alt+Shift.
constexpr int function_key_count = 63;
constexpr std::array<std::uint8_t, 6> dozen_modifiers = {
    no_modifier, shift, ctrl, ctrl | shift, alt, alt | shift,
};

// xterm's own capability names carry the modifier parameter as a suffix:
// kLFT3 is Alt+Left, kLFT5 Ctrl+Left and so on.
constexpr int first_suffix = 3;
constexpr int last_suffix = 7;

struct EditingNames {
    const char* plain;
    const char* shifted;
    const char* extended;
    EditingKey key;
};

constexpr std::array<EditingNames, 10> editing_names = {{
    {"kcuu1", "kri", "kUP", EditingKey::up},
    {"kcud1", "kind", "kDN", EditingKey::down},
    {"kcub1", "kLFT", "kLFT", EditingKey::left},
    {"kcuf1", "kRIT", "kRIT", EditingKey::right},
    {"khome", "kHOM", "kHOM", EditingKey::home},
    {"kend", "kEND", "kEND", EditingKey::end},
    {"kich1", "kIC", "kIC", EditingKey::insert},
    {"kdch1", "kDC", "kDC", EditingKey::del},
    {"kpp", "kPRV", "kPRV", EditingKey::page_up},
    {"knp", "kNXT", "kNXT", EditingKey::page_down},
}};

std::optional<std::string> string_capability(const std::string& name) {
    const char* value = tigetstr(const_cast<char*>(name.c_str()));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::nullopt;
    return std::string(value);
}

class KeyTable {
public:
    // Adds the capability's string, when the terminal has one, as `press`.
    void add(const std::string& name, const KeyPress& press) {
        if (std::optional<std::string> bytes = string_capability(name)) {
            keys_.push_back(KeyString{std::move(*bytes), press});
        }
    }

    void add_function_keys() {
        for (int n = 1; n <= function_key_count; ++n) {
            const auto dozen = static_cast<std::size_t>((n - 1) / 12);
            add("kf" + std::to_string(n), function_key((n - 1) % 12 + 1, dozen_modifiers[dozen]));
        }
    }

    void add_editing_keys() {
        for (const EditingNames& names : editing_names) {
            add(names.plain, editing_key(names.key));
            add(names.shifted, editing_key(names.key, shift));
            for (int suffix = first_suffix; suffix <= last_suffix; ++suffix) {
                add(names.extended + std::to_string(suffix),
                    editing_key(names.key, xterm_modifiers(suffix).value_or(no_modifier)));
            }
        }
    }

    std::vector<KeyString> take() { return std::move(keys_); }

private:
    std::vector<KeyString> keys_;
};

}  // namespace

std::vector<KeyString> terminfo_key_strings() {
    KeyTable table;
    table.add_function_keys();
    table.add_editing_keys();
    table.add("kcbt", shift_tab());
    // Keypad Enter; Backspace (kbs) is left out, DEL and ^H are both taken as it.
    table.add("kent", character('\r'));
    return table.take();
}

}  // namespace kstrlhop::posix
