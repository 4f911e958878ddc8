// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The program's top level: passes, one after another, until one of the
// program's endings comes.

#include "console/console.h"
#include "console/ending.h"
#include "console/failure_report.h"
#include "launcher/hotkeys.h"
#include "launcher/launcher.h"

namespace kstrlhop {

struct RunEnd {
    enum class Kind {
        farewell,    // F10
        brk,         // Ctrl+C in a typed line
        failure,     // a service failed; `failure` says which
        input_gone,  // the keyboard went away
    };
    Kind kind = Kind::farewell;
    Failure failure;
    int passes = 0;  // passes that ended and let the next begin
};

// Runs passes until the program ends.
RunEnd run_passes(Launcher& launcher);

// The program's exit statuses.
namespace program_status {
inline constexpr int ended_well = 0;       // F10, or a break
inline constexpr int failed = 1;           // the failure report, or the keyboard gone
inline constexpr int could_not_start = 1;  // no console to run on
}  // namespace program_status

// Runs passes until the program ends, then what follows its end ("Hit any
// key", the failure report); gives the program's exit status. Memory that
// cannot be had is the "Out of memory" failure.
int run_until_the_end(Launcher& launcher, Hotkeys& hotkeys, Console& console, StandardOutput& out);
// What follows the end of the passes; gives the program's exit status.
int what_follows(const RunEnd& end, Hotkeys& hotkeys, Console& console, StandardOutput& out);

}  // namespace kstrlhop
