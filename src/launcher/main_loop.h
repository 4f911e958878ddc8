// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The program's top level: passes, one after another, until one of the
// program's endings comes.

#include "console/ending.h"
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

}  // namespace kstrlhop
