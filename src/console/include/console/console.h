// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The console services the dialogue is written in: an 80 x 25 colour text
// screen whose output scrolls within rows 1 to 24, single keys read without
// waiting, and a one-line input field.

#include <optional>
#include <string>
#include <string_view>

#include "console/display.h"
#include "console/keyboard.h"

namespace kstrlhop {

class Console {
public:
    Console(Display& display, Keyboard& keys);

    // read_field notes hotkeys through this trap at every keyboard poll.
    void set_trap(KeyTrap* trap) { trap_ = trap; }

    // All 25 rows blank in the current colours; output at row 1, column 1.
    void clear_screen();
    // Colours for all later writing, clearing and scrolling.
    void set_colors(int foreground, int background);
    // The next output starts at row, column.
    void move_cursor(int row, int column);
    // Writes the text, then ends the line.
    void print_line(std::string_view text);
    // Writes the text; the output position stays behind it.
    void print_inline(std::string_view text);
    // Writes the text, then blanks up to the next print zone, or ends the
    // line when that zone would start at column 71 or later.
    void print_zoned(std::string_view text);
    // Goes to column 1 of the next row, scrolling rows 1 to 24 on row 24.
    void end_line();
    // The waiting key as poll_key delivers it, or the empty text; never
    // waits. Ctrl+Break gives nothing.
    std::string poll_key();
    // Drops every key typed so far.
    void discard_typed_ahead() { keys_.discard(); }
    // Sleeps until a key may be there (nothing is taken).
    void wait_for_key();
    // Takes in what has been pressed, so that the trap sees it; never waits.
    void take_in_keys() { keys_.pump(); }
    // The prompt, "? ", and a line typed and edited by the player, trimmed.
    std::string read_field(std::string_view prompt);
    // Character 7 to the console.
    void beep();

    Position position() const { return position_; }
    Colors colors() const { return colors_; }
    // Output goes on at `at` (where a command left the cursor).
    void continue_at(Position at);
    // Sends what the display has buffered to the screen.
    void flush() { display_.flush(); }

private:
    void write(std::string_view text);
    // The next press, if any; throws InputGone once the keyboard is gone.
    std::optional<KeyPress> next_press();
    std::string edit_line();
    // Follows the screen's rows where the display moved them; how many.
    int follow_moved_rows();

    Display& display_;
    Keyboard& keys_;
    KeyTrap* trap_ = nullptr;
    Position position_;
    Colors colors_;
};

}  // namespace kstrlhop
