// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The launcher's platform on Windows: the console it was started in.
#include "platform/platform.h"

#include <utility>

#include "console/key_inbox.h"
#include "platform/standard_streams.h"
#include "platform/windows/command_host.h"
#include "platform/windows/console_display.h"
#include "platform/windows/console_guard.h"
#include "platform/windows/console_session.h"
#include "platform/windows/control_events.h"
#include "platform/windows/key_reader.h"

namespace kstrlhop {

// Each part and what it is made of, in the order they are made. The
// console reads the inbox itself: the key reader runs from start() on.
struct Platform::Parts {
    explicit Parts(KeyTrap& trap);

    KeyInbox inbox;
    std::unique_ptr<windows::ConsoleSession> session = windows::ConsoleSession::open();
    windows::ConsoleDisplay display{*session};
    windows::KeyReader reader{session->input(), inbox};
    windows::ConsoleCommandHost host{*session, display, reader};
    StandardStreams out;
    Console console{display, inbox};
    bool finished = false;
};

Platform::Parts::Parts(KeyTrap& trap) {
    inbox.set_trap(&trap);
    console.set_trap(&trap);
}

Platform::Platform(KeyTrap& trap) : parts_(std::make_unique<Parts>(trap)) {}

// On every way out as at the end: the reader and the control events'
// handler stop before the console is given back.
Platform::~Platform() { finish(); }

void Platform::start() {
    windows::console_guard::install_crash_handlers();
    windows::control_events::install(parts_->inbox);
    parts_->session->take();
    parts_->reader.start();
}

void Platform::finish() {
    if (std::exchange(parts_->finished, true)) return;
    parts_->reader.stop();
    windows::control_events::uninstall();
    parts_->session->give_back(parts_->console.position());
}

Console& Platform::console() { return parts_->console; }

CommandHost& Platform::command_host() { return parts_->host; }

StandardOutput& Platform::standard_output() { return parts_->out; }

}  // namespace kstrlhop
