// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/windows/console_guard.h"

#include <atomic>
#include <cstdlib>
#include <exception>

namespace kstrlhop::windows::console_guard {

namespace {

// Keeps one copy of the console's handles and found settings, so that putting them back needs no
// session object. watch() fills the copy, restore() writes it back, and forget() turns later
// restores into no-ops.
HANDLE watched_input = INVALID_HANDLE_VALUE;
HANDLE watched_output = INVALID_HANDLE_VALUE;
FoundConsole watched_found;
std::atomic<bool> watching{false};

LONG WINAPI restore_before_the_crash(EXCEPTION_POINTERS* /*exception*/) {
    restore();
    // The search goes on, so the crash still gets its usual handling afterwards.
    return EXCEPTION_CONTINUE_SEARCH;
}

[[noreturn]] void restore_before_terminating() {
    restore();
    // A terminate handler must not return.
    std::abort();
}

}  // namespace

void watch(HANDLE input, HANDLE output, const FoundConsole& found) {
    watched_input = input;
    watched_output = output;
    watched_found = found;
    // Set last, so that a thread seeing this store also sees the handles and settings written
    // above.
    watching.store(true);
}

void restore() {
    if (!watching.load()) return;
    SetConsoleMode(watched_input, watched_found.input_mode);
    SetConsoleMode(watched_output, watched_found.output_mode);
    SetConsoleCursorInfo(watched_output, &watched_found.cursor);
    SetConsoleTextAttribute(watched_output, watched_found.attributes);
}

void install_crash_handlers() {
    SetUnhandledExceptionFilter(restore_before_the_crash);
    std::set_terminate(restore_before_terminating);
}

void forget() { watching.store(false); }

}  // namespace kstrlhop::windows::console_guard
