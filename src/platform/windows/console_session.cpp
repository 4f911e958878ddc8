// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/windows/console_session.h"

#include <algorithm>

#include "platform/windows/console_guard.h"

namespace kstrlhop::windows {

namespace {

// Holds the console from opening to closing: open() checks it and records its settings, take()
// switches to the launcher's modes, and hand_to_command() and give_back() put the found modes
// back. Launcher positions become buffer cells through window_, which read_window() and
// cursor_after_command() refresh. The constructor registers the found settings with the console
// guard, and the destructor restores through it.
constexpr int least_rows = 24;

HANDLE open_console(const wchar_t* name) {
    // Not inheritable: a command gets the console through its own standard
    // handles.
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       0, nullptr);
}

CONSOLE_SCREEN_BUFFER_INFO buffer_info(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(output, &info);
    return info;
}

}  // namespace

std::unique_ptr<ConsoleSession> ConsoleSession::open() {
    // These names reach the console itself even when standard input or output is redirected.
    const HANDLE input = open_console(L"CONIN$");
    const HANDLE output = open_console(L"CONOUT$");
    FoundConsole found;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    // The chain stops at the first failure, so no query is made on a handle that did not open.
    // Whichever handle did open is closed before the throw, as no session exists yet to own it.
    if (input == INVALID_HANDLE_VALUE || output == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &found.input_mode) ||
        !GetConsoleMode(output, &found.output_mode) || !GetConsoleScreenBufferInfo(output, &info) ||
        !GetConsoleCursorInfo(output, &found.cursor)) {
        if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
        if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
        throw StartError{"kstrlhop: no console to run in"};
    }
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (columns < screen_columns || rows < least_rows) {
        CloseHandle(input);
        CloseHandle(output);
        throw StartError{"kstrlhop: the console window is " + std::to_string(columns) + " x " + std::to_string(rows) +
                         "; it needs at least 80 x 24"};
    }
    found.attributes = info.wAttributes;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ConsoleSession>(new ConsoleSession(input, output, found, info));
}

ConsoleSession::ConsoleSession(HANDLE input, HANDLE output, FoundConsole found, const CONSOLE_SCREEN_BUFFER_INFO& info)
    : input_(input), output_(output), found_(found) {
    console_guard::watch(input_, output_, found_);
    follow_window(info);
}

ConsoleSession::~ConsoleSession() {
    // The order matters: restore() does nothing after forget(), and it needs both handles still
    // open.
    console_guard::restore();
    console_guard::forget();
    CloseHandle(input_);
    CloseHandle(output_);
}

void ConsoleSession::take() {
    // Only these bits are cleared from the mode as found; its other input settings stay in force.
    constexpr DWORD not_for_single_keys = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                          ENABLE_QUICK_EDIT_MODE | ENABLE_MOUSE_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT;
    // ENABLE_EXTENDED_FLAGS makes the quick-edit bit count.
    SetConsoleMode(input_, (found_.input_mode & ~not_for_single_keys) | ENABLE_EXTENDED_FLAGS);
    SetConsoleMode(output_, found_.output_mode | ENABLE_PROCESSED_OUTPUT);
    cursor_visible(false);
}

void ConsoleSession::give_back(Position at) { hand_to_command(at, found_.attributes); }

void ConsoleSession::hand_to_command(Position at, WORD text_attribute) {
    SetConsoleMode(input_, found_.input_mode);
    SetConsoleMode(output_, found_.output_mode);
    SetConsoleTextAttribute(output_, text_attribute);
    SetConsoleCursorPosition(output_, cell(cursor_cell(at)));
    cursor_visible(true);
}

void ConsoleSession::read_window() { follow_window(buffer_info(output_)); }

void ConsoleSession::follow_window(const CONSOLE_SCREEN_BUFFER_INFO& info) {
    window_ = info.srWindow;
    // At least one row is kept, even when a failed query left the structure zeroed.
    buffer_rows_ = std::max<SHORT>(info.dwSize.Y, 1);
}

COORD ConsoleSession::cell(Position at) const {
    // Positions count from 1 and cells from 0: with the window's Left at 0 and Top at 100, row 25,
    // column 80 is X 79, Y 124.
    return COORD{static_cast<SHORT>(window_.Left + at.column - 1), static_cast<SHORT>(window_.Top + at.row - 1)};
}

Position ConsoleSession::cursor_after_command() {
    const CONSOLE_SCREEN_BUFFER_INFO info = buffer_info(output_);
    follow_window(info);
    COORD at = info.dwCursorPosition;
    // Counts how far the cursor lies under the launcher's last row. With Top 10 and 25 screen rows
    // that row is Y 34, so a cursor at Y 39 gives 5: buffer row 5 moves to row 0, and the cursor
    // goes to Y 34, which is row 25.
    const int below = at.Y - (window_.Top + screen_rows - 1);
    if (below > 0) {
        // Rows `below` to the window's foot (or the cursor's row, if that is
        // lower) move to the buffer's first row; the oldest rows give way.
        const SMALL_RECT moved{0, static_cast<SHORT>(below), static_cast<SHORT>(info.dwSize.X - 1),
                               std::max(window_.Bottom, at.Y)};
        CHAR_INFO blank{};
        blank.Char.UnicodeChar = L' ';
        blank.Attributes = info.wAttributes;
        ScrollConsoleScreenBufferW(output_, &moved, nullptr, COORD{0, 0}, &blank);
        at.Y = static_cast<SHORT>(at.Y - below);
        SetConsoleCursorPosition(output_, at);
    }
    // A cursor above or left of the window is held to row 1 or column 1.
    return Position{std::clamp(at.Y - window_.Top + 1, 1, screen_rows),
                    std::clamp(at.X - window_.Left + 1, 1, screen_columns + 1)};
}

void ConsoleSession::cursor_visible(bool visible) const {
    // Starting from the found shape also undoes a cursor size that a command has changed.
    CONSOLE_CURSOR_INFO shape = found_.cursor;
    shape.bVisible = visible ? TRUE : FALSE;
    SetConsoleCursorInfo(output_, &shape);
}

}  // namespace kstrlhop::windows
