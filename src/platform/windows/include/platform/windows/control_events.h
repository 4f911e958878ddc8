// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Console control events. With processed input off, Windows puts Ctrl+C in
// the input as character 3, while wine reports it only as an event; Ctrl+Break
// is an event everywhere. Outside a command both become key presses
// (character 3, the break press); while a command runs they are the
// command's. An event that ends the program (the window closed, a log-off,
// a shut-down) gives the console back first.

#include "console/key_inbox.h"

namespace kstrlhop::windows::control_events {

// Clears an inherited "ignore Ctrl+C", so that commands get the usual
// handling, and takes the events from now on, for `inbox`.
void install(KeyInbox& inbox);
// While a command runs its events are its own.
void set_command_running(bool running);
// No more presses: the inbox is going away.
void uninstall();

}  // namespace kstrlhop::windows::control_events
