// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The one way the terminal is given back, whatever ends the launcher's hold
// on it: the end of the program, a command that is started, a signal. What
// it writes is prepared beforehand in texts of fixed room, so that giving
// back only copies bytes, calls write() and tcsetattr(), and re-raises: all
// async-signal-safe. The program's own ways out use the same texts and
// settings, with the handled signals held off while they do.
//
// Signals and what they do:
//   every signal whose default action ends a program (SIGTERM, SIGHUP,
//   SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ,
//   SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN to SIGRTMAX, and
//   the faults SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS)
//                give the terminal back, then end the program by that
//                signal; one ignored when the launcher started stays ignored
//   SIGTSTP      give the terminal back, then stop
//   SIGCONT      the launcher's mode and screen settings taken again
//   SIGWINCH     noted; the screen's settings are sent again before the
//                next output

#include <csignal>
#include <cstddef>
#include <string>
#include <string_view>
#include <termios.h>

#include "platform/posix/terminal_modes.h"

namespace kstrlhop::posix::terminal_guard {

// The longest control string from the terminal's description that the
// prepared texts take.
inline constexpr std::size_t longest_control = 64;

// The texts that give the terminal back and take it again.
struct Texts {
    // To the player, at the end or for a stop: the whole screen as the
    // scroll region, the player's modes, the terminal's own colours.
    std::string give_back;
    // To a command: the whole screen as the scroll region (the colours in
    // force stay).
    std::string hand_over;
    // The launcher's again: its modes, colours reset, rows 1 to 24 as the
    // scroll region, cursor hidden.
    std::string take;
    std::string cursor_on;
    std::string cursor_off;
};

// The room of each text, from what it holds.
inline constexpr std::size_t give_back_room = longest_control + mode_text_length() + longest_control;
inline constexpr std::size_t hand_over_room = longest_control;
inline constexpr std::size_t take_room = mode_text_length() + 3 * longest_control;
inline constexpr std::size_t cursor_room = longest_control;

// The terminal, the settings it was found in and the launcher's own.
void watch(int fd, const termios& found, const termios& launcher_mode);
// Makes `texts` the ones written from now on. False, and nothing changed,
// when one of them is longer than its room.
[[nodiscard]] bool prepare(const Texts& texts);
// Where the cursor is and whether it shows: a ready-made cursor address.
void note_cursor(std::string_view cursor_address, bool shown);
// Installs the handlers (before the launcher takes the terminal).
void install_handlers();

// The launcher's mode on the terminal; from now on every way out gives the
// terminal back. Its screen settings are the caller's to send.
void take();
// For a command: the hand-over text, the cursor shown where it was noted,
// and the settings as found once the output has gone out.
void hand_over();
// For good: the give-back text, the cursor shown where it was noted, and
// the settings as found, with keys still unread dropped.
void give_back();

// The window was resized, or the launcher continued after a stop, since
// this was last asked: the terminal's state may differ from what the
// launcher last sent. Asking clears it.
bool resized_or_continued();
// Keeps the handled signals away from the calling thread, so that they are
// delivered to the dialogue's thread only; faults stay with the thread
// that causes them.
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
