// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The launcher's platform on Linux: the controlling terminal.
#include "platform/platform.h"

#include <clocale>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "console/key_inbox.h"
#include "platform/standard_streams.h"
#include "platform/posix/adapter_path.h"
#include "platform/posix/command_host.h"
#include "platform/posix/keyboard_reader.h"
#include "platform/posix/terminal.h"
#include "platform/posix/terminal_display.h"
#include "platform/posix/terminal_guard.h"
#include "platform/posix/terminal_keyboard.h"
#include "platform/posix/terminfo_keys.h"

namespace kstrlhop {

namespace {

#if defined(__SANITIZE_THREAD__)
#define KSTRLHOP_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KSTRLHOP_THREAD_SANITIZER 1
#endif
#endif

// ThreadSanitizer starts a thread of its own when the program starts its
// first one, and a signal that comes in that moment can be lost (measured
// on a loaded machine: for about one launcher in seventeen signalled at the
// title screen, the handler never ran). The
// launcher's first thread is the key reader, started just after the title
// screen, when a signal is likeliest to matter; so in a ThreadSanitizer
// build a thread is started and ended first, before any handler is in.
void start_the_thread_sanitizers_own() {
#ifdef KSTRLHOP_THREAD_SANITIZER
    try {
        std::thread([] {}).join();
    } catch (const std::system_error&) {
        // Then it starts with the reader, as in any other build.
    }
#endif
}

std::unique_ptr<posix::Terminal> open_terminal() {
    // Only the character set matters: texts are shown and commands run in it.
    std::setlocale(LC_CTYPE, "");
    start_the_thread_sanitizers_own();
    // Signals give the terminal back from the moment the launcher takes it.
    posix::terminal_guard::install_handlers();
    return posix::Terminal::open();
}

}  // namespace

// Each part and what it is made of, in the order they are made. Should
// finish() not come, the parts give the terminal back as they go, the
// reader stopped before the terminal is.
struct Platform::Parts {
    explicit Parts(KeyTrap& trap);

    KeyInbox inbox;
    std::unique_ptr<posix::Terminal> terminal = open_terminal();
    posix::KeyboardReader reader{terminal->fd(), inbox, posix::terminfo_key_strings, terminal->charset()};
    posix::TerminalDisplay display{*terminal};
    posix::TerminalCommandHost host{*terminal, display, reader, inbox, std::string(posix::launcher_adapter_dir())};
    StandardStreams out;
    // The reader starts at the first wait, so the first screen goes out before it.
    posix::TerminalKeyboard keyboard{inbox, reader, *terminal};
    Console console{display, keyboard};
    bool finished = false;
};

Platform::Parts::Parts(KeyTrap& trap) {
    inbox.set_trap(&trap);
    console.set_trap(&trap);
    display.ask_cursor_with([this] { return reader.ask_cursor_place(terminal->cursor_question()); });
}

Platform::Platform(KeyTrap& trap) : parts_(std::make_unique<Parts>(trap)) {}

Platform::~Platform() = default;

void Platform::start() {
    parts_->terminal->take();
    parts_->display.take_first_screen();
}

void Platform::finish() {
    if (std::exchange(parts_->finished, true)) return;
    parts_->console.flush();
    parts_->reader.stop();
    // Ctrl+C and Ctrl+\ no longer end the launcher: it is ending.
    posix::terminal_guard::ignore_key_signals();
    parts_->terminal->give_back(cursor_cell(parts_->console.position()));
}

Console& Platform::console() { return parts_->console; }

CommandHost& Platform::command_host() { return parts_->host; }

StandardOutput& Platform::standard_output() { return parts_->out; }

}  // namespace kstrlhop
