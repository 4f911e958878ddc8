// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The console a Windows test runs in, seen from outside the launcher: its
// window set up as a player's might be, and its cells and colours read back.

#include <windows.h>

#include <string>

namespace kstrlhop::testing {

class ConsoleWindow {
public:
    ConsoleWindow();
    ~ConsoleWindow();
    ConsoleWindow(const ConsoleWindow&) = delete;
    ConsoleWindow& operator=(const ConsoleWindow&) = delete;

    HANDLE input() const { return input_; }
    HANDLE output() const { return output_; }

    // A screen buffer of `buffer_rows` rows and at least 80 columns, all
    // blank in light grey on black, with a visible window of `columns` x
    // `rows` whose top row is `top`; the cursor at the window's top-left,
    // the input empty.
    void lay_out(int buffer_rows, int top, int columns = 80, int rows = 25);

    // Every cell of the buffer `c` in `attribute`.
    void fill(wchar_t c, WORD attribute);

    // The text of a row of the buffer (0-based), all its columns, trailing
    // blanks trimmed, as UTF-8.
    std::string row(int buffer_row) const;
    // The attribute byte of one cell (0-based).
    WORD attribute(int buffer_row, int column) const;
    // The first row of the window.
    int top() const;
    COORD cursor() const;
    // The colours the console's own text output is written in.
    WORD text_attribute() const;
    bool cursor_shown() const;

private:
    HANDLE input_;
    HANDLE output_;
};

}  // namespace kstrlhop::testing
