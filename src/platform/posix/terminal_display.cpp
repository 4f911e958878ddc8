#include "platform/posix/terminal_display.h"

#include <array>

#include "platform/posix/cp437.h"
#include "platform/posix/terminal_guard.h"
#include "platform/posix/terminfo.h"

namespace kstrlhop::posix {

int ansi_colour(int dos_colour) {
    static constexpr std::array<int, 8> ansi{0, 4, 2, 6, 1, 5, 3, 7};
    return ansi[static_cast<std::size_t>(dos_colour & 7)] + (dos_colour & 8);
}

void TerminalDisplay::colors(Colors wanted) {
    if (colors_ == wanted) return;
    const ControlStrings& s = terminal_.strings();
    if (s.colour_count > 0) {
        // Bright colours are the terminal's colours 8 to 15 where it has them.
        const int fg = s.colour_count >= 16 ? ansi_colour(wanted.foreground) : ansi_colour(wanted.foreground & 7);
        if (!colors_ || colors_->foreground != wanted.foreground) out_ += fill(s.fg, fg);
        if (!colors_ || colors_->background != wanted.background) out_ += fill(s.bg, ansi_colour(wanted.background));
    }
    colors_ = wanted;
}

void TerminalDisplay::move(Position at) {
    if (cursor_ == at) return;
    out_ += terminal_.cursor_to(at.row, at.column);
    cursor_ = at;
}

void TerminalDisplay::clear(Colors wanted) {
    settle();
    colors(wanted);
    out_ += terminal_.strings().clear_all;
    cursor_ = Position{1, 1};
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
    out_ += terminal_.utf8() ? cp437_to_utf8(text) : std::string(text);
    const int column = at.column + static_cast<int>(text.size());
    // Behind column 80 terminals differ (pending wrap): place it again.
    if (column > screen_columns) {
        cursor_.reset();
    } else {
        cursor_ = Position{at.row, column};
    }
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
    move(Position{at.row, std::min(at.column, screen_columns)});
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
    move(Position{at.row, std::min(at.column, screen_columns)});
}

void TerminalDisplay::bell() { out_ += '\a'; }

void TerminalDisplay::flush() {
    settle();
    if (out_.empty()) return;
    terminal_.write_all(out_);
    out_.clear();
    if (cursor_ && (cursor_ != noted_cursor_ || cursor_shown_.value_or(false) != noted_shown_)) {
        noted_cursor_ = cursor_;
        noted_shown_ = cursor_shown_.value_or(false);
        const ControlStrings& s = terminal_.strings();
        terminal_guard::note_cursor(terminal_.cursor_to(cursor_->row, cursor_->column), noted_shown_, s.cursor_on,
                                    s.cursor_off);
    }
}

void TerminalDisplay::settle() {
    if (!terminal_guard::take_disturbance()) return;
    forget();
    terminal_.prepare_for_signals();
    out_ += terminal_.take_screen_bytes();
}

void TerminalDisplay::forget() {
    noted_cursor_.reset();
    cursor_.reset();
    colors_.reset();
    cursor_shown_.reset();
}

}  // namespace kstrlhop::posix
