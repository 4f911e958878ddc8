// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "dos/keys.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace kstrlhop {

namespace {

// Which of the held modifiers picks the code: DOS has one code per key for
// each of Shift, Ctrl and Alt, none for combinations.
enum class Rank : std::uint8_t { plain, shift, ctrl, alt };

Rank rank_of(std::uint8_t modifiers) {
    if ((modifiers & alt) != 0) return Rank::alt;
    if ((modifiers & ctrl) != 0) return Rank::ctrl;
    if ((modifiers & shift) != 0) return Rank::shift;
    return Rank::plain;
}

std::uint8_t held(std::uint8_t modifiers) { return modifiers & (shift | ctrl | alt); }

struct EditingCodes {
    std::uint8_t plain, ctrl, alt;
};

// In the order of EditingKey.
constexpr std::array<EditingCodes, 10> editing_codes = {{
    {scan::home, 119, 151},
    {scan::up, 141, 152},
    {scan::page_up, 132, 153},
    {scan::left, 115, 155},
    {scan::right, 116, 157},
    {scan::end, 117, 159},
    {scan::down, 145, 160},
    {scan::page_down, 118, 161},
    {scan::insert, 146, 162},
    {scan::del, 147, 163},
}};

// The first code of F1-F10 plain, with Shift, Ctrl, Alt; F11 and F12 are
// pairs of their own.
constexpr std::array<std::uint8_t, 4> f1_codes = {59, 84, 94, 104};
constexpr std::array<std::uint8_t, 4> f11_codes = {133, 135, 137, 139};

// PC scan codes of the letter keys, a to z.
constexpr std::array<std::uint8_t, 26> letter_scan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr std::uint8_t alt_digit_one = 120;  // Alt+1 ... Alt+9, Alt+0, Alt+-, Alt+= follow
constexpr std::uint8_t digit_one_scan = 2;   // the keys 1 ... 9, 0, -, = follow
constexpr std::uint8_t tab_scan = 15;

}  // namespace

std::optional<KeyPress> alt_key(unsigned char c) {
    if (c >= 'a' && c <= 'z') {
        const std::uint8_t key = letter_scan[c - 'a'];
        return extended_key(key, key, alt);
    }
    if (c >= 'A' && c <= 'Z') {
        const std::uint8_t key = letter_scan[c - 'A'];
        return extended_key(key, key, alt | shift);
    }
    static constexpr std::string_view top_row = "1234567890-=";
    const std::size_t place = top_row.find(static_cast<char>(c));
    if (place == std::string_view::npos) return std::nullopt;
    const auto offset = static_cast<std::uint8_t>(place);
    return extended_key(static_cast<std::uint8_t>(alt_digit_one + offset),
                        static_cast<std::uint8_t>(digit_one_scan + offset), alt);
}

KeyPress function_key(int number, std::uint8_t modifiers) {
    number = std::clamp(number, 1, 12);
    const auto rank = static_cast<std::size_t>(rank_of(modifiers));
    if (number <= 10) {
        const auto offset = static_cast<std::uint8_t>(number - 1);
        return extended_key(static_cast<std::uint8_t>(f1_codes[rank] + offset),
                            static_cast<std::uint8_t>(scan::f1 + offset), held(modifiers));
    }
    const bool twelve = number == 12;
    return extended_key(static_cast<std::uint8_t>(f11_codes[rank] + twelve), twelve ? scan::f12 : scan::f11,
                        held(modifiers));
}

KeyPress editing_key(EditingKey key, std::uint8_t modifiers) {
    const EditingCodes& codes = editing_codes[static_cast<std::size_t>(key)];
    std::uint8_t code = codes.plain;
    switch (rank_of(modifiers)) {
        case Rank::alt: code = codes.alt; break;
        case Rank::ctrl: code = codes.ctrl; break;
        case Rank::shift:
        case Rank::plain: break;
    }
    return extended_key(code, codes.plain, held(modifiers));
}

std::optional<EditingKey> editing_key_for(std::uint8_t key) {
    for (std::size_t i = 0; i < editing_codes.size(); ++i) {
        if (editing_codes[i].plain == key) return static_cast<EditingKey>(i);
    }
    return std::nullopt;
}

KeyPress shift_tab() { return extended_key(tab_scan, tab_scan, shift); }

}  // namespace kstrlhop
