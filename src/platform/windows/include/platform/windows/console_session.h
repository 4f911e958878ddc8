// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The console the launcher runs in: CONIN$ and CONOUT$, the settings they
// were found with, and the launcher's own. The launcher's 80 x 25 screen
// lies in the console's visible window, whose top-left cell is row 1,
// column 1; the window is often larger (Windows opens 120 x 30). It is read
// again after every command, which may have scrolled it, and at every
// clearing, which blanks all of it.

#include <windows.h>

#include <memory>
#include <string>

#include "console/display.h"
#include "platform/sole_holder.h"
#include "platform/start_error.h"

namespace kstrlhop::windows {

// What the launcher changes, as it was found.
struct FoundConsole {
    DWORD input_mode = 0;
    DWORD output_mode = 0;
    CONSOLE_CURSOR_INFO cursor{};
    WORD attributes = 0;
};

class ConsoleSession : private SoleHolder {
public:
    // Opens the console. Throws StartError when there is none or its window
    // is smaller than 80 x 24.
    static std::unique_ptr<ConsoleSession> open();
    // Gives the console back as found.
    ~ConsoleSession();

    HANDLE input() const { return input_; }
    HANDLE output() const { return output_; }

    // The launcher's modes: keys one by one (no processed input, line input,
    // echo, quick-edit or mouse), processed output so that BEL rings.
    void take();
    // The modes and text colours as found, the cursor shown at `at`.
    void give_back(Position at);
    // The modes as found for a command, the cursor shown at `at`; it writes
    // in the colours `text_attribute` (nothing is recoloured).
    void hand_to_command(Position at, WORD text_attribute);

    // Reads the visible window again: the launcher's screen follows it.
    void read_window();
    // The visible window as last read, in screen buffer cells.
    const SMALL_RECT& window() const { return window_; }
    // The screen buffer cell of a launcher position.
    COORD cell(Position at) const;
    // The row lies within the screen buffer (a window of 24 rows may sit on
    // its last row: row 25 then has no cells).
    bool has_row(int row) const { return window_.Top + row - 1 < buffer_rows_; }
    // Where a command left the console's cursor, as a launcher position, in
    // the window as it is now. A cursor below row 25 of a taller window
    // first has the buffer's contents moved up, the window and every row
    // above it, until its row is row 25, as a terminal scrolls lines into
    // its history; the rows that come in at the window's foot are blank in
    // the colours the command left. A column right of the launcher's 80 is
    // column 81: the row is full.
    Position cursor_after_command();

    // Shows or hides the cursor, in the shape it was found in.
    void cursor_visible(bool visible) const;

private:
    // `info` is what open() read: the window as found.
    ConsoleSession(HANDLE input, HANDLE output, FoundConsole found, const CONSOLE_SCREEN_BUFFER_INFO& info);
    // The launcher's screen in the window `info` shows.
    void follow_window(const CONSOLE_SCREEN_BUFFER_INFO& info);

    HANDLE input_;
    HANDLE output_;
    FoundConsole found_;
    SMALL_RECT window_{0, 0, screen_columns - 1, screen_rows - 1};
    SHORT buffer_rows_ = screen_rows;
};

}  // namespace kstrlhop::windows
