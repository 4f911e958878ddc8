// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The one way the terminal is given back, whatever ends the launcher's hold
// on it: the end of the program, a command that is started, a stop, an
// ending signal, a crash. What it writes is prepared beforehand in texts
// of fixed room, so that giving back only copies bytes and calls write()
// and tcsetattr(): a crash's handler does the same as the main flow.
//
// Crashes (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, a
// stack overflow among them) are handled on a stack of their own: the
// terminal is given back from the handler, once, and the program ends by
// the signal. Every other signal is a note for the main flow
// (signal_notes.h).

#include <cstddef>
#include <string>
#include <string_view>
#include <termios.h>

#include "platform/posix/terminal_modes.h"

namespace kstrlhop::posix::terminal_guard {

// The longest control string from the terminal's description that the
// prepared texts take.
inline constexpr std::size_t longest_control = 64;

// The texts that give the terminal back.
struct Texts {
    // To the player, at the end or for a stop: keypad transmit off, the
    // whole screen as the scroll region, the player's modes, the terminal's
    // own colours.
    std::string give_back;
    // To a command: keypad transmit off, the whole screen as the scroll
    // region (the colours in force stay).
    std::string hand_over;
    // Out of an alternate screen a command left on, the cursor where the
    // normal screen has it.
    std::string leave_alternate;
    std::string cursor_on;
    std::string cursor_off;
};

// The room of each text, from what it holds.
inline constexpr std::size_t give_back_room = 3 * longest_control + mode_text_length();
inline constexpr std::size_t hand_over_room = 2 * longest_control;
inline constexpr std::size_t leave_alternate_room = 2 * longest_control;
inline constexpr std::size_t cursor_room = longest_control;

// The terminal, the settings it was found in and the launcher's own.
void watch(int fd, const termios& found, const termios& launcher_mode);
// Makes `texts` the ones written from now on. False, and nothing changed,
// when one of them is longer than its room.
[[nodiscard]] bool prepare(const Texts& texts);
// Where the cursor is: a ready-made cursor address.
void note_cursor(std::string_view cursor_address);
// Handles the crashes, on a stack of their own.
void install_crash_handlers();

// The launcher's mode on the terminal; from now on every way out gives the
// terminal back. Its screen settings are the caller's to send.
void take();
// For a command: the hand-over text, the cursor shown where it was noted,
// and the settings as found once the output has gone out.
void hand_over();
// For good, or for a stop: the give-back text, the cursor shown where it
// was noted, and the settings as found, with keys still unread dropped.
// Nothing when the launcher does not hold the terminal.
void give_back();
// A command was cut short and the launcher ends: whatever the command left
// is undone as far as the give-back text reaches (its alternate screen
// left), the cursor shown where the command left it, the settings as
// found, with keys still unread dropped.
void give_back_after_command();

}  // namespace kstrlhop::posix::terminal_guard
