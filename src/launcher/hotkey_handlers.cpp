// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// What F1 and F10 do once taken. Neither goes back to the dialogue it
// interrupted. Each starts with a check, so that the other hotkey, when it
// is queued behind, takes over before anything is done.

#include "console/ending.h"
#include "launcher/launcher.h"

namespace kstrlhop {

void Launcher::quick_start() {
    check();
    set_variable(state_.command_line, "doom");
    launch_command();
}

void Launcher::farewell() {
    check();
    clear_screen();
    move_cursor(12, 22);
    print_line("ZYLFEN SOFTWARE: Orlavik Q7ZXV");
    move_cursor(13, 22);
    print_line("SEE YOU LATER FELLOW DOOMERS!!");
    beep();
    end_program();
}

}  // namespace kstrlhop
