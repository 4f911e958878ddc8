// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The terminal's modes that a command can leave changed: those the
// launcher's output relies on, and those that would make the terminal send
// bytes the launcher never asked for (mouse and focus reports, bracketed
// paste). After every command the launcher puts them to its own values; at
// the end it gives the player the values the terminal reported at start
// (DECRQM), or else the usual defaults.
//
// Control sequences used (none has a terminfo capability of its own):
//   CSI n h / CSI n l        set / reset ANSI mode n (4: insert)
//   CSI ? n h / CSI ? n l    set / reset DEC private mode n
//   CSI n $ p / CSI ? n $ p  DECRQM: "is mode n set?", answered
//                            CSI [?] n ; v $ y (v: 0 unknown, 1 set,
//                            2 reset, 3 always set, 4 always reset)
//   CSI 5 n                  "are you there?", answered CSI 0 n: it comes
//                            after the answers to every question before it
//   ESC ( B, SI              US ASCII as G0, and G0 in use

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kstrlhop::posix {

struct TerminalMode {
    int number;
    bool dec_private;     // CSI ? n rather than CSI n
    bool launcher_value;  // set while the launcher draws
    bool usual_default;   // set on a terminal fresh from a reset
};

inline constexpr std::array<TerminalMode, 12> terminal_modes{{
    {4, false, false, false},    // insert: typed text would push the line right
    {6, true, false, false},     // origin: rows would count from the scroll region
    {7, true, true, true},       // auto-wrap
    {9, true, false, false},     // mouse: X10 press reports
    {1000, true, false, false},  // mouse: press and release reports
    {1002, true, false, false},  // mouse: reports while a button is held
    {1003, true, false, false},  // mouse: reports of every move
    {1004, true, false, false},  // focus in and out reports
    {1005, true, false, false},  // mouse reports in UTF-8
    {1006, true, false, false},  // mouse reports in SGR form
    {1015, true, false, false},  // mouse reports in urxvt form
    {2004, true, false, false},  // bracketed paste
}};

// What the terminal said of each mode, in the order of terminal_modes:
// set or not, or nothing known.
using ModeValues = std::array<std::optional<bool>, terminal_modes.size()>;

// The length of every text below that sets or resets all the modes and the
// character set, whichever values it gives them.
constexpr std::size_t mode_text_length() {
    constexpr std::size_t csi_and_final = 3;  // ESC [ ... h
    constexpr std::size_t character_set = 4;  // ESC ( B SI
    std::size_t length = character_set;
    for (const TerminalMode& mode : terminal_modes) {
        length += csi_and_final + (mode.dec_private ? 1 : 0);
        for (int n = mode.number; n > 0; n /= 10) ++length;
    }
    return length;
}

// Every mode to the launcher's value, and the character set US ASCII.
std::string launcher_modes();
// Every mode as `reported` says, else to its usual default, and the
// character set US ASCII.
std::string player_modes(const ModeValues& reported);
// A DECRQM question for every mode, then the "are you there?" question.
std::string mode_questions();

// The answers to mode_questions() picked out of what the terminal sent.
struct ModeAnswers {
    ModeValues values{};
    // The answer to the last question has come: nothing more will.
    bool complete = false;
    // Everything else, in order: keys typed meanwhile.
    std::string typed;
};

// Reads the answers in `bytes`, all that has come since the questions. An
// answer cut off at the end stays in `typed` until more bytes come.
ModeAnswers read_mode_answers(std::string_view bytes);

}  // namespace kstrlhop::posix
