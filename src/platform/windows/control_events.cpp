// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/windows/control_events.h"

#include <windows.h>

#include <atomic>

#include "platform/windows/console_guard.h"

namespace kstrlhop::windows::control_events {

namespace {

std::atomic<KeyInbox*> events_inbox{nullptr};
std::atomic<bool> command_running{false};

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI on_control_event(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT: {
            KeyInbox* inbox = events_inbox.load();
            if (inbox != nullptr && !command_running.load()) {
                inbox->deliver(event == CTRL_C_EVENT ? character(3) : break_press());
            }
            return TRUE;
        }
        default:
            // The program is about to be ended.
            console_guard::restore();
            return FALSE;
    }
}

}  // namespace

void install(KeyInbox& inbox) {
    events_inbox.store(&inbox);
    SetConsoleCtrlHandler(nullptr, FALSE);
    SetConsoleCtrlHandler(on_control_event, TRUE);
}

void set_command_running(bool running) { command_running.store(running); }

void uninstall() { events_inbox.store(nullptr); }

}  // namespace kstrlhop::windows::control_events
