// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Giving the terminal back from a signal handler. Everything the handlers
// write is prepared beforehand, so the handlers themselves only copy bytes,
// call write() and tcsetattr(), and re-raise: all async-signal-safe.
//
// Signals and what they do:
//   SIGTERM SIGHUP SIGINT SIGQUIT   give the terminal back, then end as the
//                                   signal ends a program
//   SIGSEGV SIGBUS SIGFPE SIGILL SIGABRT   likewise, then die by it
//   SIGTSTP                         give the terminal back, then stop; on
//                                   SIGCONT the launcher's mode is taken again
//   SIGWINCH                        noted; the screen's settings are sent
//                                   again before the next output

#include <csignal>
#include <string_view>
#include <termios.h>

namespace kstrlhop::posix::terminal_guard {

// The terminal and the settings it was found in and is used in.
void watch(int fd, const termios& found, const termios& launcher_mode);
// The bytes that give the screen back (scroll region, colours) and that
// take it again (colours reset, scroll region, cursor hidden), and those
// that show and hide the cursor.
void set_screen_strings(std::string_view give_back, std::string_view take, std::string_view show,
                        std::string_view hide);
// Where the cursor is and whether it shows: a ready-made cursor address.
void note_cursor(std::string_view cursor_address, bool shown);
// Whether the launcher holds the terminal (not while a command runs).
void set_taken(bool taken);
// True once after each resize or continue: the terminal's state may differ
// from what the launcher last sent.
bool take_disturbance();
// Installs the handlers.
void install_handlers();
// Keeps the handled signals away from the calling thread, so that they are
// delivered to the dialogue's thread only.
void block_in_this_thread();
// From now on Ctrl+C and Ctrl+\ (SIGINT, SIGQUIT) do nothing to the
// launcher: it is ending, with the player's settings back on the terminal.
void ignore_key_signals();

// While the terminal has the player's settings for a command, Ctrl+C and
// Ctrl+\ belong to the command: the launcher ignores them from before it
// hands the terminal over until after it has taken it back.
class KeySignalsIgnored {
public:
    KeySignalsIgnored();
    ~KeySignalsIgnored();
    KeySignalsIgnored(const KeySignalsIgnored&) = delete;
    KeySignalsIgnored& operator=(const KeySignalsIgnored&) = delete;

private:
    struct sigaction interrupt_ {};
    struct sigaction quit_ {};
};

}  // namespace kstrlhop::posix::terminal_guard
