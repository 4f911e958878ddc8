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
#include "platform/posix/charset.h"

namespace kstrlhop::posix {

// The launcher cannot start on this terminal; the text says why.
struct StartError {
    std::string message;
};

// The control strings the launcher sends, from terminfo. (The names keep
// clear of the capability macros of <term.h>.)
struct ControlStrings {
    std::string clear_all;    // clear: home and erase all
    std::string move_to;      // cup: a tparm template
    std::string fg;           // setaf: a tparm template
    std::string bg;           // setab: a tparm template
    std::string plain;        // sgr0: also the only way to turn bold and reverse off
    std::string bold;         // bold: bright colours where there are only eight
    std::string reverse;      // rev: colour backgrounds where there are no colours
    std::string cursor_off;   // civis
    std::string cursor_on;    // cnorm
    std::string region;       // csr: a tparm template
    std::string scroll_up;    // ind, with the cursor on the region's last row
    std::string enter_alternate;  // smcup: to the alternate screen, the cursor saved
    std::string leave_alternate;  // rmcup: back from it, the saved cursor put back
    std::string ask_place;    // u7: "where is the cursor?", answered ESC [ row ; column R
    int colour_count = 0;     // colors
    bool erase_paints_background = false;  // bce
    int rows = 25;            // lines
};

// How colours are drawn.
enum class ColourMode {
    none,       // no colours: the text, in reverse video on backgrounds other than black
    ansi8,      // eight colours: bright foregrounds drawn as their dark forms in bold
    ansi16,     // the terminal's sixteen colours (its theme decides how they look)
    vga_rgb,    // 24-bit colour: the standard VGA palette values, whatever the theme
};

// The mode for a terminal with `colour_count` colours and the given
// COLORTERM value (nullptr when unset).
ColourMode colour_mode_for(int colour_count, const char* colorterm);

class Terminal {
public:
    // Opens the controlling terminal and reads its description. Throws
    // StartError when there is none, it is smaller than 80 x 24, or it
    // cannot place the cursor.
    static std::unique_ptr<Terminal> open();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    int fd() const { return fd_; }
    const ControlStrings& strings() const { return strings_; }
    // The terminal's characters, as the locale says.
    Charset charset() const { return charset_; }
    ColourMode colour_mode() const { return colour_mode_; }

    // From now on the launcher holds the screen (its bytes are on their way).
    void mark_taken();
    // The bytes that take the screen: colours reset, rows 1 to 24 as the
    // scroll region, cursor hidden (it moves home).
    std::string take_screen_bytes() const;
    // A command may have left the alternate screen on: back to the normal
    // one, the cursor where the normal screen has it; with none on, the
    // cursor stays where it is.
    void leave_alternate_screen();
    // "Where is the cursor?" fenced by "are you there?" (ESC [ 5 n): the
    // answer is the last cursor report before the status answer.
    std::string cursor_question() const;
    // Moves everything on the screen up `rows` rows with the terminal's own
    // scrolling, the whole window as the scroll region (so the rows that
    // leave at the top go where the terminal keeps such rows). The cursor
    // ends on the window's last row; the scroll region stays the whole window.
    std::string window_scrolled_up(int rows) const;
    // The window changed size: the strings that give the screen back are
    // made again for it.
    void prepare_for_signals();
    // Settings as found, whole screen scrolling, plain colours, cursor shown
    // at `at`.
    void give_back(Position at);
    // Raw keys (no echo, no line editing, no signal keys, no flow control),
    // nothing sent.
    void take_keys();
    // The settings as found, nothing sent.
    void give_keys_back();

    // A filled-in control string.
    std::string cursor_to(int row, int column) const;
    std::string region(int top, int bottom) const;

    // Writes everything, retrying short writes.
    void write_all(std::string_view bytes) const;

private:
    Terminal(int fd, termios found, ControlStrings strings, Charset charset, ColourMode colours);

    // The window's rows, for the whole-screen scroll region.
    int window_rows() const;
    std::string give_back_bytes() const;

    int fd_;
    termios found_;
    termios raw_;
    ControlStrings strings_;
    Charset charset_;
    ColourMode colour_mode_;
    bool taken_ = false;
};

}  // namespace kstrlhop::posix
