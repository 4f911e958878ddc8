// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/terminal_display.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "dos/cp437.h"
#include "platform/posix/terminal_guard.h"
#include "platform/posix/terminfo.h"

namespace kstrlhop::posix {

namespace {

// Bytes of output held back at most between two waits.
constexpr std::size_t most_buffered = 16 * 1024;

}  // namespace

std::string terminal_text(std::string_view cp437, Charset charset) {
    switch (charset) {
        case Charset::utf8: return cp437_to_utf8(cp437);
        case Charset::ascii: return cp437_to_ascii(cp437);
        case Charset::eight_bit: break;
    }
    return std::string(cp437);
}

int ansi_colour(int dos_colour) {
    static constexpr std::array<int, 8> ansi{0, 4, 2, 6, 1, 5, 3, 7};
    return ansi[static_cast<std::size_t>(dos_colour & 7)] + (dos_colour & 8);
}

std::string vga_colour(int dos_colour, bool background) {
    // The standard VGA text palette, by DOS colour number.
    static constexpr std::array<std::uint32_t, 16> vga{0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                       0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                       0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    const std::uint32_t rgb = vga[static_cast<std::size_t>(dos_colour & 15)];
    // ECMA-48 SGR 38;2 / 48;2: a direct colour, which terminfo has no
    // standard capability for.
    char sgr[24];
    std::snprintf(sgr, sizeof sgr, "\x1b[%d;2;%u;%u;%um", background ? 48 : 38, (rgb >> 16) & 0xFFu, (rgb >> 8) & 0xFFu,
                  rgb & 0xFFu);
    return sgr;
}

namespace {

// What a terminal short of sixteen colours shows beyond the colours it has:
// bright foregrounds in bold (how xterm and the Linux console show bright
// text with eight colours), and with no colours at all, backgrounds other
// than black in reverse video, so the banner stays a banner. sgr0 is the
// one way to turn either off; without it neither is turned on.
struct Emphasis {
    bool bold = false;
    bool reverse = false;
};

Emphasis emphasis_of(const ControlStrings& s, ColourMode mode, Colors colors) {
    if (s.plain.empty()) return {};
    switch (mode) {
        case ColourMode::ansi8: return Emphasis{!s.bold.empty() && colors.foreground >= 8, false};
        case ColourMode::none: return Emphasis{false, !s.reverse.empty() && colors.background != 0};
        case ColourMode::ansi16:
        case ColourMode::vga_rgb: break;
    }
    return {};
}

std::string colour_of(const ControlStrings& s, ColourMode mode, int dos_colour, bool background) {
    switch (mode) {
        case ColourMode::none: return {};
        case ColourMode::vga_rgb: return vga_colour(dos_colour, background);
        case ColourMode::ansi8: return fill(background ? s.bg : s.fg, ansi_colour(dos_colour & 7));
        case ColourMode::ansi16: return fill(background ? s.bg : s.fg, ansi_colour(dos_colour));
    }
    return {};
}

bool uses_emphasis(ColourMode mode) { return mode == ColourMode::ansi8 || mode == ColourMode::none; }

}  // namespace

std::string colour_bytes(const ControlStrings& s, ColourMode mode, std::optional<Colors> drawn, Colors wanted) {
    const Emphasis want = emphasis_of(s, mode, wanted);
    std::string out;
    if (uses_emphasis(mode)) {
        // Emphasis that may be on and is not wanted goes with sgr0, and the
        // colours with it.
        const Emphasis had = drawn ? emphasis_of(s, mode, *drawn) : Emphasis{true, true};
        if ((had.bold && !want.bold) || (had.reverse && !want.reverse)) {
            out += s.plain;
            drawn.reset();
        }
        const Emphasis now = drawn ? had : Emphasis{};
        if (want.bold && !now.bold) out += s.bold;
        if (want.reverse && !now.reverse) out += s.reverse;
    }
    if (!drawn || drawn->foreground != wanted.foreground) out += colour_of(s, mode, wanted.foreground, false);
    if (!drawn || drawn->background != wanted.background) out += colour_of(s, mode, wanted.background, true);
    return out;
}

void TerminalDisplay::colors(Colors wanted) {
    in_force_ = wanted;
    if (colors_ == wanted) return;
    out_ += colour_bytes(terminal_.strings(), terminal_.colour_mode(), colors_, wanted);
    colors_ = wanted;
}

void TerminalDisplay::move(Position at) {
    if (cursor_ == at) return;
    out_ += terminal_.cursor_to(at.row + top_, at.column);
    cursor_ = at;
}

void TerminalDisplay::clear(Colors wanted) {
    settle();
    colors(wanted);
    out_ += terminal_.strings().clear_all;
    // clear homes the cursor to the window's first row.
    cursor_.reset();
    if (top_ == 0) cursor_ = Position{1, 1};
    if (!terminal_.strings().erase_paints_background) blank_rows(1, screen_rows, wanted);
}

void TerminalDisplay::blank_rows(int first, int last, Colors wanted) {
    colors(wanted);
    for (int row = first; row <= last; ++row) {
        move(Position{row, 1});
        out_.append(screen_columns, ' ');
        cursor_.reset();
    }
}

void TerminalDisplay::put(Position at, std::string_view text, Colors wanted) {
    if (text.empty()) return;
    settle();
    colors(wanted);
    move(at);
    out_ += terminal_text(text, terminal_.charset());
    const int column = at.column + static_cast<int>(text.size());
    // Behind column 80 terminals differ (pending wrap): place it again.
    if (column > screen_columns) {
        cursor_.reset();
    } else {
        cursor_ = Position{at.row, column};
    }
    if (out_.size() > most_buffered) flush();
}

void TerminalDisplay::scroll_up(Colors wanted) {
    settle();
    colors(wanted);
    move(Position{scroll_rows, 1});
    out_ += terminal_.strings().scroll_up;
    cursor_.reset();
    if (!terminal_.strings().erase_paints_background) blank_rows(scroll_rows, scroll_rows, wanted);
}

void TerminalDisplay::show_cursor(Position at) {
    settle();
    move(cursor_cell(at));
    if (cursor_shown_ != true) out_ += terminal_.strings().cursor_on;
    cursor_shown_ = true;
}

void TerminalDisplay::hide_cursor() {
    settle();
    if (cursor_shown_ != false) out_ += terminal_.strings().cursor_off;
    cursor_shown_ = false;
}

void TerminalDisplay::rest_cursor(Position at) {
    settle();
    move(cursor_cell(at));
}

void TerminalDisplay::bell() {
    out_ += '\a';
    // Keys that keep coming (a paste refused key by key) keep the launcher
    // from waiting, where it sends what it buffered: past a few dozen
    // screens' worth it sends it anyway, so that memory stays flat.
    if (out_.size() > most_buffered) flush();
}

void TerminalDisplay::flush() {
    settle();
    if (out_.empty()) return;
    // Noted before the bytes go: a stop or a signal that comes while they
    // are written, or just after, gives the terminal back with the cursor
    // where they leave it, not where it was before them.
    if (cursor_ && cursor_ != noted_cursor_) {
        noted_cursor_ = cursor_;
        const Position at = in_window(*cursor_);
        terminal_guard::note_cursor(terminal_.cursor_to(at.row, at.column));
    }
    terminal_.write_all(out_);
    out_.clear();
    flushed_cursor_ = cursor_;
}

int TerminalDisplay::rows_moved_up() {
    settle();
    return std::exchange(rows_moved_up_, 0);
}

void TerminalDisplay::settle() {
    if (!screen_changed_) return;
    screen_changed_ = false;
    // What is buffered was meant for the screen as it was: it goes out
    // once the screen is back in place.
    std::string buffered = std::exchange(out_, {});
    std::optional<Position> left_at = flushed_cursor_;
    forget();
    // After a stop the shell has written to the screen: where the cursor
    // is then tells nothing of where the launcher's rows went.
    if (left_at && std::exchange(resized_, false)) {
        const int moved_before = rows_moved_up_;
        out_ += realigned(*left_at);
        left_at->row = std::max(1, left_at->row - (rows_moved_up_ - moved_before));
    }
    out_ += buffered;
    out_ += terminal_.take_screen_bytes();
    if (top_ > 0) out_ += terminal_.region(1 + top_, scroll_rows + top_);
    if (in_force_) colors(*in_force_);
    // The cursor where it was (on its row as it now is), so that the next
    // change of size can be measured from there.
    if (left_at) move(*left_at);
}

// A window that grows may pull rows it had scrolled away back in at the top
// (xterm, urxvt and GNU screen do), and the launcher's rows move down with
// the hidden cursor; they stay there, with the player's earlier lines above
// them, so that a window that shrinks again and pushes those lines out at
// the top (urxvt and GNU screen do) brings the launcher's rows back to the
// top whole. Where the window has no room below them (it shrank from the
// bottom, as xterm does), they are moved up until they fit, the rows above
// going where the terminal keeps such rows. A window that moves the screen
// up past them loses the launcher's top rows: its output follows its rows up
// (the console asks, rows_moved_up()).
std::string TerminalDisplay::realigned(Position left_at) {
    if (!ask_cursor_) return {};
    const std::optional<Position> now = ask_cursor_();
    const int was = left_at.row + top_;
    if (now && now->column == left_at.column) top_ += now->row - was;
    if (top_ < 0) {
        rows_moved_up_ += -top_;
        top_ = 0;
    }
    const int room = std::max(0, terminal_.window_rows() - screen_rows);
    if (top_ <= room) return {};
    const int beyond = top_ - room;
    top_ = room;
    return terminal_.window_scrolled_up(beyond);
}

void TerminalDisplay::take_first_screen() { take(terminal_.first_screen_bytes()); }

void TerminalDisplay::take_screen() {
    top_ = 0;
    take(terminal_.screen_bytes());
}

void TerminalDisplay::take(std::string bytes) {
    forget();
    out_ += bytes;
    if (in_force_) colors(*in_force_);
}

void TerminalDisplay::forget() {
    noted_cursor_.reset();
    flushed_cursor_.reset();
    cursor_.reset();
    colors_.reset();
    cursor_shown_.reset();
}

}  // namespace kstrlhop::posix
