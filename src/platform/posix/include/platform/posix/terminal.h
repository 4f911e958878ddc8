// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The controlling terminal, used in place: its settings as found, the
// launcher's own mode, and the control strings terminfo gives for it.

#include <memory>
#include <string>
#include <string_view>
#include <termios.h>

#include "console/display.h"
#include "platform/sole_holder.h"
#include "platform/start_error.h"
#include "platform/posix/charset.h"
#include "platform/posix/terminal_guard.h"
#include "platform/posix/terminal_modes.h"

namespace kstrlhop::posix {

// The control strings the launcher sends, from terminfo. (The names keep
// clear of the capability macros of <term.h>.)
struct ControlStrings {
    std::string clear_all;                 // clear: home and erase all
    std::string move_to;                   // cup: a tparm template
    std::string fg;                        // setaf: a tparm template
    std::string bg;                        // setab: a tparm template
    std::string plain;                     // sgr0: also the only way to turn bold and reverse off
    std::string bold;                      // bold: bright colours where there are only eight
    std::string reverse;                   // rev: colour backgrounds where there are no colours
    std::string cursor_off;                // civis
    std::string cursor_on;                 // cnorm
    std::string region;                    // csr: a tparm template
    std::string scroll_up;                 // ind, with the cursor on the region's last row
    std::string enter_alternate;           // smcup: to the alternate screen, the cursor saved
    std::string leave_alternate;           // rmcup: back from it, the saved cursor put back
    std::string ask_place;                 // u7: "where is the cursor?", answered ESC [ row ; column R
    std::string keypad_on;                 // smkx: keys send what terminfo's key strings say
    std::string keypad_off;                // rmkx
    int colour_count = 0;                  // colors
    bool erase_paints_background = false;  // bce
    int rows = 25;                         // lines
};

// How colours are drawn.
enum class ColourMode {
    none,     // no colours: the text, in reverse video on backgrounds other than black
    ansi8,    // eight colours: bright foregrounds drawn as their dark forms in bold
    ansi16,   // the terminal's sixteen colours (its theme decides how they look)
    vga_rgb,  // 24-bit colour: the standard VGA palette values, whatever the theme
};

// The mode for a terminal with `colour_count` colours and the given
// COLORTERM value (nullptr when unset).
ColourMode colour_mode_for(int colour_count, const char* colorterm);

// The texts the terminal is given back with (by the program's own ways out
// and by a crash's handler alike), for a terminal with these control
// strings whose player had the modes `player` (DECRQM's answers).
terminal_guard::Texts guard_texts(const ControlStrings& strings, const ModeValues& player);

// The whole screen as the scroll region. ECMA-48's form needs no size
// (CSI r); a terminal with another form gets its terminfo size.
std::string whole_screen_region(const ControlStrings& strings);

class Terminal : private SoleHolder {
public:
    // Opens the controlling terminal and reads its description. Throws
    // StartError when there is none, a side it knows of its size is less
    // than 80 x 24, it cannot place the cursor, or a file descriptor or
    // memory for it cannot be had.
    static std::unique_ptr<Terminal> open();
    // Gives the terminal back if the launcher still holds it.
    ~Terminal();

    int fd() const { return fd_; }
    const ControlStrings& strings() const { return strings_; }
    // The terminal's characters, as the locale says.
    Charset charset() const { return charset_; }
    ColourMode colour_mode() const { return colour_mode_; }

    // The launcher's mode (raw keys, nothing sent); from now on every way
    // out gives the terminal back.
    void take();
    // The first screen's settings: the first questions, asked before
    // anything they ask about is changed; then Enter as CR alone, keypad
    // transmit on, colours reset, rows 1 to 24 as the scroll region, cursor
    // hidden (it moves home).
    std::string first_screen_bytes() const;
    // The questions that go with the first screen: the player's modes, and
    // where the cursor is (to learn whether this terminal answers it),
    // fenced.
    std::string first_questions() const;
    // Everything a command may have left on that the launcher relies on,
    // put right before the terminal is asked where the cursor is: out of
    // the alternate screen (the cursor where the normal screen has it),
    // the launcher's modes, US ASCII, and the whole screen
    // as the scroll region with the cursor kept where it is, so that a
    // command's origin mode no longer counts its rows from a margin.
    std::string after_command_bytes() const;
    // The screen's settings once the cursor's place is known: origin mode
    // off, keypad transmit on, colours reset, rows 1 to 24 as the scroll
    // region, cursor hidden.
    std::string screen_bytes() const;
    // The screen's settings again after someone else may have changed
    // anything (a stop, a signal to continue, a resize): the launcher's
    // modes, then screen_bytes().
    std::string take_screen_bytes() const;
    // "Where is the cursor?" fenced by "are you there?" (ESC [ 5 n): the
    // answer is the last cursor report before the status answer.
    std::string cursor_question() const;
    // The modes the player's terminal reported: given back at the end.
    void player_modes_reported(const ModeValues& player);
    // Moves everything on the screen up `rows` rows with the terminal's own
    // scrolling, the whole window as the scroll region (so the rows that
    // leave at the top go where the terminal keeps such rows). The cursor
    // ends on the window's last row; the scroll region stays the whole window.
    std::string window_scrolled_up(int rows) const;
    // To a command: whole screen scrolling, the colours in force, cursor
    // shown at `at`, the settings as found.
    void hand_over(Position at);
    // For good: whole screen scrolling, the player's modes, the terminal's
    // own colours, cursor shown at `at`, the settings as found and keys
    // still unread dropped.
    void give_back(Position at);
    // The same, the cursor where the last output left it.
    void give_back();
    // Raw keys (no echo, no line editing, no signal keys, no flow control),
    // nothing sent, nothing else changed; and the settings as found again.
    void take_keys();
    void give_keys_back();
    // The player's settings turn the CR that Enter sends into LF (ICRNL):
    // keys typed under them, while a command ran, are read back as typed.
    bool player_gets_lf_for_cr() const;

    // The window's rows; the launcher's when the window does not know.
    int window_rows() const;
    // A filled-in control string.
    std::string cursor_to(int row, int column) const;
    std::string region(int top, int bottom) const;

    // Writes everything, retrying short writes.
    void write_all(std::string_view bytes) const;

private:
    Terminal(int fd, termios found, ControlStrings strings, Charset charset, ColourMode colours);
    // The rest of open(), on the terminal opened as `fd`.
    static std::unique_ptr<Terminal> open_on(int fd);

    int fd_;
    termios found_;
    termios raw_;
    ControlStrings strings_;
    Charset charset_;
    ColourMode colour_mode_;
};

}  // namespace kstrlhop::posix
