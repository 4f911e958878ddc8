// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The launcher's platform on Windows: the console, its screen, the key
// reader, the command host and standard output, made and wired in one place.

#include <memory>

#include "console/console.h"
#include "console/key_inbox.h"
#include "platform/windows/command_host.h"
#include "platform/windows/console_display.h"
#include "platform/windows/console_session.h"
#include "platform/windows/key_reader.h"
#include "platform/windows/standard_streams.h"

namespace kstrlhop::windows {

class Platform {
public:
    // Opens the console; presses go to `trap` first. Throws StartError when
    // the launcher cannot run in this console.
    explicit Platform(KeyTrap& trap);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Takes the console: the launcher's modes, keys read from now on.
    void start();
    // Gives the console back as found, the cursor at the output position.
    void finish();

    Console& console() { return console_; }
    CommandHost& command_host() { return host_; }
    StandardOutput& standard_output() { return out_; }

private:
    KeyInbox inbox_;
    std::unique_ptr<ConsoleSession> session_;
    ConsoleDisplay display_;
    KeyReader reader_;
    ConsoleCommandHost host_;
    StandardStreams out_;
    Console console_;
    bool finished_ = false;
};

}  // namespace kstrlhop::windows
