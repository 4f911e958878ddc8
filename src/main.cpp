// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// kstrlhop: the launcher on a Linux terminal. This is the one place that
// knows the Linux stand-ins for the console, keyboard and interpreter.

#include <clocale>
#include <cstdio>
#include <memory>
#include <new>
#include <span>

#include "console/console.h"
#include "launcher/hotkeys.h"
#include "launcher/launcher.h"
#include "launcher/main_loop.h"
#include "launcher/program_options.h"
#include "platform/posix/command_host.h"
#include "platform/posix/keyboard_reader.h"
#include "platform/posix/standard_streams.h"
#include "platform/posix/system_version.h"
#include "platform/posix/terminal.h"
#include "platform/posix/terminal_display.h"
#include "platform/posix/terminal_guard.h"
#include "platform/posix/terminal_keyboard.h"
#include "platform/posix/terminfo_keys.h"

using namespace kstrlhop;

int main(int argc, char** argv) {
    // --help and --version are answered before anything else, the terminal
    // untouched; other arguments are ignored.
    // (A program started with no argv[0] at all has argc 0.)
    const std::span<char* const> arguments(argv, static_cast<std::size_t>(argc));
    if (const auto answer = option_answer(arguments.subspan(argc > 0 ? 1 : 0))) {
        return print_answer(*answer) ? program_status::ended_well : program_status::failed;
    }

    // Only the character set matters: texts are shown and commands run in it.
    std::setlocale(LC_CTYPE, "");

    const auto [major, minor] = posix::system_version();
    switch (check_version(major, minor)) {
    case VersionVerdict::go_on: break;
    case VersionVerdict::too_old_with_message: std::puts("Requires DOS 2.10 or later"); return program_status::ended_well;
    case VersionVerdict::too_old_silently: return program_status::ended_well;
    }

    // Signals give the terminal back from the moment the launcher takes it.
    posix::terminal_guard::install_handlers();
    KeyInbox inbox;
    std::unique_ptr<posix::Terminal> terminal;
    std::unique_ptr<posix::KeyboardReader> reader;
    try {
        terminal = posix::Terminal::open();
        reader = std::make_unique<posix::KeyboardReader>(terminal->fd(), inbox, posix::terminfo_key_strings,
                                                         terminal->charset());
    } catch (const posix::StartError& error) {
        std::fprintf(stderr, "%s\n", error.message.c_str());
        return program_status::could_not_start;
    } catch (const std::bad_alloc&) {
        std::fputs("kstrlhop: no memory left to start\n", stderr);
        return program_status::could_not_start;
    }

    Hotkeys hotkeys;
    inbox.set_trap(&hotkeys);
    posix::TerminalDisplay display(*terminal);
    display.ask_cursor_with([&] { return reader->ask_cursor_place(terminal->cursor_question()); });
    posix::TerminalCommandHost host(*terminal, display, *reader, inbox, KSTRLHOP_ADAPTER_DIR);
    posix::StandardStreams out;
    posix::TerminalKeyboard keyboard(inbox, *reader, *terminal);
    Console console(display, keyboard);
    console.set_trap(&hotkeys);
    Launcher launcher(console, host, hotkeys);

    terminal->take();
    display.take_first_screen();
    const int status = run_until_the_end(launcher, hotkeys, console, out);
    console.flush();
    reader->stop();
    posix::terminal_guard::ignore_key_signals();
    terminal->give_back(cursor_cell(console.position()));
    return status;
}
