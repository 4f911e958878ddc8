// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/posix_platform.h"

#include <clocale>

#include "platform/posix/adapter_path.h"
#include "platform/posix/terminal_guard.h"
#include "platform/posix/terminfo_keys.h"

namespace kstrlhop::posix {

namespace {

std::unique_ptr<Terminal> open_terminal() {
    // Only the character set matters: texts are shown and commands run in it.
    std::setlocale(LC_CTYPE, "");
    terminal_guard::install_handlers();
    return Terminal::open();
}

}  // namespace

// Members are initialised in the order the class declares them, so terminal_ has to be declared
// before the members whose initialisers dereference it.
Platform::Platform(KeyTrap& trap)
    : terminal_(open_terminal()),
      reader_(terminal_->fd(), inbox_, terminfo_key_strings, terminal_->charset()),
      display_(*terminal_),
      host_(*terminal_, display_, reader_, inbox_, std::string(launcher_adapter_dir())),
      keyboard_(inbox_, reader_, *terminal_),
      console_(display_, keyboard_) {
    inbox_.set_trap(&trap);
    console_.set_trap(&trap);
    // The lambda holds `this`, so the platform must stay at its address as long as display_ may
    // ask.
    display_.ask_cursor_with([this] { return reader_.ask_cursor_place(terminal_->cursor_question()); });
}

void Platform::start() {
    terminal_->take();
    display_.take_first_screen();
}

// Acts once: later calls return at finished_. Output is flushed while the terminal is still held,
// and stop() waits for the reader, so nothing is reading when give_back runs.
void Platform::finish() {
    if (finished_) return;
    finished_ = true;
    console_.flush();
    reader_.stop();
    terminal_guard::ignore_key_signals();
    terminal_->give_back(cursor_cell(console_.position()));
}

}  // namespace kstrlhop::posix
