// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "script.h"

namespace bench {

Script peer_script(std::string name, std::string prompt) {
    Script script;
    script.program_name = std::move(name);
    script.first_screen = ending_with("", {std::move(prompt), "Cancel"});
    for (char c : measured_demo_name()) script.measured.push_back(typed_key(c));
    script.measured.front().idle_before = IdleSpot::field;
    // Enter takes the box's OK. Built from the character rather than
    // assigned from a literal: GCC 12 at -O2 sees a string literal copied
    // into the inlined std::string assignment as an overlapping memcpy of
    // absurd size (-Wrestrict) and refuses the build with -Werror.
    script.farewell_key = std::string(1, '\r');
    return script;
}

}  // namespace bench
