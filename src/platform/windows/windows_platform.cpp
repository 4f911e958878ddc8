// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/windows/windows_platform.h"

#include "platform/windows/console_guard.h"
#include "platform/windows/control_events.h"

namespace kstrlhop::windows {

// Ties the console session, display, key reader and command host together for one run. start()
// takes the console and finish() gives it back, once, whether called directly or by the
// destructor.
Platform::Platform(KeyTrap& trap)
    : session_(ConsoleSession::open()),
      display_(*session_),
      reader_(session_->input(), inbox_),
      host_(*session_, display_, reader_),
      console_(display_, inbox_) {
    inbox_.set_trap(&trap);
    console_.set_trap(&trap);
}

Platform::~Platform() { finish(); }

void Platform::start() {
    // Both handlers are in place before the console is taken, so it is never held without them.
    console_guard::install_crash_handlers();
    control_events::install(inbox_);
    session_->take();
    reader_.start();
}

void Platform::finish() {
    if (finished_) return;
    finished_ = true;
    reader_.stop();
    control_events::uninstall();
    session_->give_back(console_.position());
}

}  // namespace kstrlhop::windows
