// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The road to playing back a recorded demo: the batch file shows what is
// there, on the same screen, and the player names the file.

#include "launcher/launcher.h"

namespace kstrlhop {

void Launcher::demo_dialogue() {
    set_variable(state_.command_line, "doomdemo.bat");
    run_command(state_.command_line);
    read_field_into(state_.demo_name, "FILENAME:");
    set_variable(state_.command_line, "doom -playdemo " + state_.demo_name);
    confirm_and_launch();
}

}  // namespace kstrlhop
