// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The lines kstrlhop-keys prints: the bytes as the terminal sent them, and
// each key press as the launcher's decoder reads them.

#include <cstddef>
#include <string>
#include <string_view>

#include "console/key_press.h"
#include "key_names.h"

namespace kstrlhop::tools {

class KeyReport {
public:
    // With `utf8`, code page 437 characters are shown as their Unicode forms.
    explicit KeyReport(bool utf8) : utf8_(utf8) {}

    // "received 1b 4f 50  ^[OP": each byte in hex, then as text (controls in ^ form, high bytes as '.').
    std::string received(std::string_view bytes) const;
    // "  key 59 (F1), modifiers none, poll_key NUL + 59 (F1)".
    std::string press(const KeyPress& press) const;
    // What poll_key delivers: "a" (0x61), NUL + 59 (F1), or nothing for an unmappable character.
    std::string poll_key(const KeyPress& press) const;
    // The decoder keeps `count` bytes back for the rest of a sequence.
    static std::string held_back(std::size_t count);
    // The bytes gave no key at all.
    static std::string dropped();
    // No byte came in time: what follows is decoded as it stood.
    static std::string timed_out();

private:
    std::string character(unsigned char byte) const;

    KeyNames names_;
    bool utf8_;
};

}  // namespace kstrlhop::tools
