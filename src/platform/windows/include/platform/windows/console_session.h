// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The console the launcher runs in: CONIN$ and CONOUT$, the settings they
// were found with, and the launcher's own. The launcher's 80 x 25 screen
// lies in the console's visible window, whose top-left cell is row 1,
// column 1; the window is read again after every command, which may have
// scrolled it.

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
    // The screen buffer cell of a launcher position.
    COORD cell(Position at) const;
    // The row lies within the screen buffer (a window of 24 rows may sit on
    // its last row: row 25 then has no cells).
    bool has_row(int row) const { return top_ + row - 1 < buffer_rows_; }
    // Where the console's cursor is, as a launcher position (clamped to the
    // 80 x 25 screen).
    Position cursor() const;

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
    SHORT left_ = 0;
    SHORT top_ = 0;
    SHORT buffer_rows_ = screen_rows;
};

}  // namespace kstrlhop::windows
