// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The console's screen on the terminal: each operation is sent as it
// happens (a launched command writes to the same screen, so nothing is ever
// repainted from memory), buffered until the launcher waits.

#include <functional>
#include <optional>
#include <string>

#include "console/display.h"
#include "platform/posix/terminal.h"

namespace kstrlhop::posix {

class TerminalDisplay final : public Display {
public:
    explicit TerminalDisplay(Terminal& terminal) : terminal_(terminal) {}

    void clear(Colors colors) override;
    void put(Position at, std::string_view text, Colors colors) override;
    void scroll_up(Colors colors) override;
    void show_cursor(Position at) override;
    void hide_cursor() override;
    void rest_cursor(Position at) override;
    void bell() override;
    void flush() override;
    int rows_moved_up() override;

    // How to ask the terminal where its cursor is (the keyboard reader
    // takes the answer out of the input); without it a resize is taken as
    // moving nothing.
    void ask_cursor_with(std::function<std::optional<Position>()> ask) { ask_cursor_ = std::move(ask); }
    // Someone else wrote to the terminal: its cursor, colours and cursor
    // visibility are unknown until sent again.
    void forget();
    // The launcher went on after a stop, or the window was resized: the
    // terminal's state may differ from what the launcher last sent, and
    // after a resize the screen may have moved. Sorted out before the next
    // output.
    void note_continued() { screen_changed_ = true; }
    void note_resized() { screen_changed_ = resized_ = true; }
    // The first screen's settings and the first questions, sent with the
    // first output.
    void take_first_screen();
    // The launcher's screen settings again after a command (what the
    // command left on was put right before), sent with the next output.
    // The command had the whole window: the launcher's rows are its top
    // rows again.
    void take_screen();
    // Where a place on the launcher's screen is in the window.
    Position in_window(Position at) const { return Position{at.row + top_, at.column}; }

private:
    // After a resize or a stop: the terminal's state is unknown, and its
    // screen settings are sent again.
    void settle();
    // The screen settings `bytes`; then the colours in force again, which
    // a command inherits.
    void take(std::string bytes);
    // Follows the launcher's screen where a change of size moved it, the
    // cursor (left at `left_at`) telling how far: down, it stays there as
    // long as the window has room below it; up, the rows that went are
    // noted for the console. The bytes that move it back up where the
    // window has no room for it.
    std::string realigned(Position left_at);
    void colors(Colors wanted);
    void move(Position at);
    void blank_rows(int first, int last, Colors colors);

    Terminal& terminal_;
    std::string out_;
    std::optional<Position> cursor_;  // where the terminal's cursor is
    std::optional<Colors> colors_;    // the colours it writes in
    std::optional<Colors> in_force_;  // the colours the console writes in
    std::optional<bool> cursor_shown_;
    // Where the terminal's cursor was when the last bytes went out.
    std::optional<Position> flushed_cursor_;
    std::function<std::optional<Position>()> ask_cursor_;
    // The cursor as last told to the guard.
    std::optional<Position> noted_cursor_;
    bool screen_changed_ = false;
    bool resized_ = false;
    int rows_moved_up_ = 0;
    // The window's rows above the launcher's screen: a window that grew
    // has pulled the player's earlier lines back in above it.
    int top_ = 0;
};

// Code page 437 text as the terminal's characters: Unicode, ASCII with '?'
// for what it lacks, or the bytes as they are.
std::string terminal_text(std::string_view cp437, Charset charset);

// The terminal's colour number for a DOS colour number: DOS and ANSI swap
// blue with red and cyan with brown.
int ansi_colour(int dos_colour);

// The SGR sequence that draws a DOS colour with its VGA palette value.
std::string vga_colour(int dos_colour, bool background);

// The bytes that make a terminal described by `strings`, drawing colours in
// `mode`, write in `wanted` when it writes in `drawn` now (nullopt: not known).
std::string colour_bytes(const ControlStrings& strings, ColourMode mode, std::optional<Colors> drawn, Colors wanted);

}  // namespace kstrlhop::posix
