// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Giving the console back on every way out: the end of the program, a
// console control event that ends it (the window closed, a log-off, a
// shut-down) and a crash. The only state the handlers need is the console
// as found, kept here.

#include <windows.h>

#include "platform/windows/console_session.h"

namespace kstrlhop::windows::console_guard {

// The console and its settings as found.
void watch(HANDLE input, HANDLE output, const FoundConsole& found);
// The settings as found, from any thread; nothing more once the console is
// no longer watched.
void restore();
// From now on a crash (an unhandled exception, std::terminate) gives the
// console back before the program dies.
void install_crash_handlers();
// Stops watching: the console has been given back for good.
void forget();

}  // namespace kstrlhop::windows::console_guard
