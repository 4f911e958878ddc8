// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The screen the console services write to: 80 x 25 cells, colours by
// their DOS numbers. Each platform implements it (the terminal, the Windows
// console); tests use an in-memory one.

#include <cstdint>
#include <string_view>

namespace kstrlhop {

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;
// Line ends scroll rows 1 to this one; row 25 stays put.
inline constexpr int scroll_rows = 24;

struct Colors {
    std::uint8_t foreground = 7;  // 0-15
    std::uint8_t background = 0;  // 0-7
    friend bool operator==(Colors, Colors) = default;
};

struct Position {
    int row = 1;     // 1-25
    int column = 1;  // 1-80, or 81 when the row has just been filled
    friend bool operator==(Position, Position) = default;
};

// The cell where the cursor shows a position: behind a filled row it
// stands on column 80.
inline Position cursor_cell(Position at) {
    return Position{at.row, at.column > screen_columns ? screen_columns : at.column};
}

class Display {
public:
    virtual ~Display() = default;
    // All 25 rows blank in `colors`.
    virtual void clear(Colors colors) = 0;
    // Writes `text` (code page 437 bytes) from `at`; it fits in the row.
    virtual void put(Position at, std::string_view text, Colors colors) = 0;
    // Rows 2-24 move up one row; row 24 becomes blank in `colors`.
    virtual void scroll_up(Colors colors) = 0;
    virtual void show_cursor(Position at) = 0;
    virtual void hide_cursor() = 0;
    // The hidden cursor waits at `at` (where the next output goes).
    virtual void rest_cursor(Position at) = 0;
    // Character 7 to the console.
    virtual void bell() = 0;
    // Sends what is buffered; called before every wait.
    virtual void flush() = 0;
    // How many rows the screen's contents moved up since this was last
    // asked (a terminal window that shrank can drop rows off the top): the
    // output position moves up with them.
    virtual int rows_moved_up() { return 0; }
};

}  // namespace kstrlhop
