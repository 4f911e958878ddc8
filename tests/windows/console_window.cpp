// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "console_window.h"

#include <algorithm>

#include "platform/windows/wide_text.h"

namespace kstrlhop::testing {

namespace {

// Gives the tests their own view of the console: it sets up buffer and window, then reads back
// characters, attributes and the cursor independently of the layer under test. The two handles are
// opened by console name, are inheritable and live as long as the object. Whatever is read is
// asked from the console at each call, so it reflects what other code has written since. lay_out()
// gives a test a known starting state, and rows and columns count from 0 at the top of the buffer,
// not of the window.
HANDLE open_console(const wchar_t* name) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                       OPEN_EXISTING, 0, nullptr);
}

CONSOLE_SCREEN_BUFFER_INFO info_of(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(output, &info);
    return info;
}

}  // namespace

// CONIN$ and CONOUT$ reach the console even when the standard streams are redirected.
ConsoleWindow::ConsoleWindow() : input_(open_console(L"CONIN$")), output_(open_console(L"CONOUT$")) {}

ConsoleWindow::~ConsoleWindow() {
    CloseHandle(input_);
    CloseHandle(output_);
}

// The window must fit the buffer: top + rows may not exceed buffer_rows.
void ConsoleWindow::lay_out(int buffer_rows, int top, int columns, int rows) {
    // The window first shrinks to one cell, so that any buffer size is allowed.
    const SMALL_RECT tiny{0, 0, 0, 0};
    SetConsoleWindowInfo(output_, TRUE, &tiny);
    const int buffer_columns = std::max(columns, 80);
    SetConsoleScreenBufferSize(output_, COORD{static_cast<SHORT>(buffer_columns), static_cast<SHORT>(buffer_rows)});
    // The rectangle includes its last row and column, hence the - 1: 80 columns are 0 to 79.
    const SMALL_RECT window{0, static_cast<SHORT>(top), static_cast<SHORT>(columns - 1),
                            static_cast<SHORT>(top + rows - 1)};
    SetConsoleWindowInfo(output_, TRUE, &window);
    DWORD written = 0;
    const auto cells = static_cast<DWORD>(buffer_columns * buffer_rows);
    FillConsoleOutputCharacterW(output_, L' ', cells, COORD{0, 0}, &written);
    FillConsoleOutputAttribute(output_, 0x07, cells, COORD{0, 0}, &written);
    SetConsoleTextAttribute(output_, 0x07);
    SetConsoleCursorPosition(output_, COORD{0, static_cast<SHORT>(top)});
    // Drops keys left by an earlier test, so that a reader meets just those typed afterwards.
    FlushConsoleInputBuffer(input_);
}

// Covers the whole buffer, including rows outside the window. The attribute for later writes stays
// as it was.
void ConsoleWindow::fill(wchar_t c, WORD attribute) {
    const COORD size = info_of(output_).dwSize;
    const auto cells = static_cast<DWORD>(size.X * size.Y);
    DWORD written = 0;
    FillConsoleOutputCharacterW(output_, c, cells, COORD{0, 0}, &written);
    FillConsoleOutputAttribute(output_, attribute, cells, COORD{0, 0}, &written);
}

std::string ConsoleWindow::row(int buffer_row) const {
    std::wstring line(static_cast<std::size_t>(info_of(output_).dwSize.X), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(output_, line.data(), static_cast<DWORD>(line.size()),
                                COORD{0, static_cast<SHORT>(buffer_row)}, &read);
    line.resize(read);
    // Trailing blanks are cut. In a blank row nothing is found, and npos + 1 wraps to 0, so the
    // whole line is erased and the result is "".
    line.erase(line.find_last_not_of(L' ') + 1);
    return windows::utf8_from_wide(line);
}

// Reads one cell; the value stays 0 if the console refuses the read.
WORD ConsoleWindow::attribute(int buffer_row, int column) const {
    WORD attribute = 0;
    DWORD read = 0;
    ReadConsoleOutputAttribute(output_, &attribute, 1,
                               COORD{static_cast<SHORT>(column), static_cast<SHORT>(buffer_row)}, &read);
    return attribute;
}

int ConsoleWindow::top() const { return info_of(output_).srWindow.Top; }

COORD ConsoleWindow::cursor() const { return info_of(output_).dwCursorPosition; }

WORD ConsoleWindow::text_attribute() const { return info_of(output_).wAttributes; }

bool ConsoleWindow::cursor_shown() const {
    CONSOLE_CURSOR_INFO cursor{};
    GetConsoleCursorInfo(output_, &cursor);
    return cursor.bVisible != FALSE;
}

}  // namespace kstrlhop::testing
