// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The ways out of a step that do not return to it. Each unwinds: a pass
// over to the main loop, the others to main, where the terminal is given
// back by destructors. A Failure (failure/failure.h) is one of them too.

#include "failure/failure.h"

namespace kstrlhop {

// The pass is finished (state reset); the next pass begins.
struct PassOver {};

// The player said goodbye.
struct ProgramEnd {};

// Ends the program: unwinds to main, which gives the terminal back.
[[noreturn]] inline void end_program() { throw ProgramEnd{}; }

// Ctrl+C while a line was typed; "*Break*" has been written.
struct BreakEnd {};

// The keyboard went away for good (the terminal closed).
struct InputGone {};

}  // namespace kstrlhop
