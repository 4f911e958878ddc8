// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The road to a game over a serial cable: the serial set-up program is
// started with the whole warp line behind its own options.

#include "launcher/launcher.h"

namespace kstrlhop {

void Launcher::serial_dialogue() {
    print_inline("COM PORT #[1-4]:");
    set_variable(state_.port_key, key_in_range("1", "4"));
    print_line(state_.port_key);

    print_inline("Deathmatch [Y-N]:");
    set_variable(state_.answer_key, key_wait());
    if (test_condition(state_.answer_key == "Y" || state_.answer_key == "y")) {
        print_line("DEATHMATCH");
        set_variable(state_.command_line, "sersetup com" + state_.port_key + " -" + state_.warp_line + " -deathmatch");
    } else {
        print_line("NO");
        set_variable(state_.command_line, "sersetup com" + state_.port_key + " -" + state_.warp_line);
    }
    confirm_and_launch();
}

}  // namespace kstrlhop
