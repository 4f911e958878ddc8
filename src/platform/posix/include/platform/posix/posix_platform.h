// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The launcher's platform on Linux: the controlling terminal, its screen,
// the keyboard reader, the command host and standard output, made and
// wired in one place.

#include <memory>

#include "console/console.h"
#include "console/key_inbox.h"
#include "platform/posix/command_host.h"
#include "platform/posix/keyboard_reader.h"
#include "platform/posix/standard_streams.h"
#include "platform/posix/terminal.h"
#include "platform/posix/terminal_display.h"
#include "platform/posix/terminal_keyboard.h"

namespace kstrlhop::posix {

class Platform {
public:
    // Opens the terminal, the signal handlers ready to give it back from
    // the moment the launcher takes it; presses go to `trap` first. Throws
    // StartError when the launcher cannot run on this terminal, the
    // terminal untouched.
    explicit Platform(KeyTrap& trap);
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Takes the terminal: the launcher's mode, and the first screen's
    // settings with the first output. Keys are read from the first wait on.
    void start();
    // Gives the terminal back as found, the cursor at the output position,
    // with what is left of the output sent first. Past this point Ctrl+C
    // and Ctrl+\ no longer end the launcher: it is ending.
    void finish();

    Console& console() { return console_; }
    CommandHost& command_host() { return host_; }
    StandardOutput& standard_output() { return out_; }

private:
    // The destructors give the terminal back on any other way out: the
    // reader stops before the terminal goes.
    KeyInbox inbox_;
    std::unique_ptr<Terminal> terminal_;
    KeyboardReader reader_;
    TerminalDisplay display_;
    TerminalCommandHost host_;
    StandardStreams out_;
    TerminalKeyboard keyboard_;
    Console console_;
    bool finished_ = false;
};

}  // namespace kstrlhop::posix
