// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The system the launcher runs on, as one object: the terminal or console
// and its screen, the keyboard reader, the command host and standard
// output, made and wired together. Every platform folder implements this
// header in its platform.cpp (posix/ on Linux, windows/ on Windows), and
// the build links the one it builds for; nothing above the platform
// folders knows which.

#include <memory>
#include <utility>

#include "console/command.h"
#include "console/console.h"
#include "console/failure_report.h"
#include "console/keyboard.h"
#include "platform/sole_holder.h"

namespace kstrlhop {

// The system's version as (major, minor), as DOS reports it; asked before
// anything else, the screen untouched.
std::pair<int, int> system_version();

class Platform : private SoleHolder {
public:
    // Opens the terminal or console; presses go to `trap` first. Throws
    // StartError (platform/start_error.h) when the launcher cannot run on
    // it, leaving it untouched.
    explicit Platform(KeyTrap& trap);
    // Gives the screen and keys back, if finish() has not.
    ~Platform();

    // Takes the screen and keys: the launcher's modes from now on, and its
    // reading of keys from the first wait on at the latest.
    void start();
    // Gives them back as they were found, the cursor shown at the output
    // position (what is left of the output sent first). Once: the program
    // is ending.
    void finish();

    Console& console();
    CommandHost& command_host();
    StandardOutput& standard_output();

private:
    // What makes up the platform: each platform.cpp has its own.
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace kstrlhop
