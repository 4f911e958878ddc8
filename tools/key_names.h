// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Names for what the launcher's key decoder gives: the physical key of a
// scan code, and the DOS key an extended code stands for.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/key_press.h"

namespace kstrlhop::tools {

class KeyNames {
public:
    // Takes the names from the decoder's own codes, so they cannot drift from it.
    KeyNames();

    // "F1", "Home", "A" for a scan code; empty for one the decoder never gives.
    const std::string& key(std::uint8_t scan_code) const { return keys_[scan_code]; }
    // "Shift+F1", "Ctrl+Left", "Alt+X" for the code behind NUL; empty when unknown.
    const std::string& extended(std::uint8_t code) const { return extended_[code]; }

private:
    void add(const KeyPress& press, std::string_view key_name);

    std::array<std::string, 256> keys_;
    std::array<std::string, 256> extended_;
};

// "Shift+Ctrl+Alt" for the modifiers held, "none" for none.
std::string modifier_names(std::uint8_t modifiers);

}  // namespace kstrlhop::tools
