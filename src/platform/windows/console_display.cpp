// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/windows/console_display.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/windows/wide_text.h"

namespace kstrlhop::windows {

// Draws the launcher's screen by writing characters and attributes separately into the screen
// buffer, at cells the session works out from its last reading of the window. Clearing reads the
// window anew and the other operations reuse that reading. Clearing, writing and scrolling also
// record their colours in in_use_. An attribute keeps four foreground bits and three background
// bits: foreground 7 on background 1 gives 0x17, and a background above 7 loses its high bit.
WORD dos_attribute(Colors colors) { return static_cast<WORD>((colors.foreground & 15) | (colors.background & 7) << 4); }

// The window as it is now: the player may have resized it since the last
// screen.
void ConsoleDisplay::clear(Colors colors) {
    console_.read_window();
    in_use_ = colors;
    const SMALL_RECT& window = console_.window();
    // Window edges are inclusive: Left 0 and Right 119 make 120 cells.
    const auto width = static_cast<DWORD>(window.Right - window.Left + 1);
    const WORD attribute = dos_attribute(colors);
    for (SHORT row = window.Top; row <= window.Bottom; ++row) {
        const COORD from{window.Left, row};
        DWORD written = 0;
        FillConsoleOutputCharacterW(console_.output(), L' ', width, from, &written);
        FillConsoleOutputAttribute(console_.output(), attribute, width, from, &written);
    }
}

void ConsoleDisplay::put(Position at, std::string_view text, Colors colors) {
    // Text that is dropped here leaves in_use_ as it was.
    if (text.empty() || !console_.has_row(at.row)) return;
    in_use_ = colors;
    const std::wstring glyphs = wide_from_cp437(text);
    const std::vector<WORD> attributes(text.size(), dos_attribute(colors));
    const COORD from = console_.cell(at);
    const auto length = static_cast<DWORD>(text.size());
    DWORD written = 0;
    WriteConsoleOutputCharacterW(console_.output(), glyphs.data(), length, from, &written);
    WriteConsoleOutputAttribute(console_.output(), attributes.data(), length, from, &written);
}

void ConsoleDisplay::scroll_up(Colors colors) {
    const COORD top = console_.cell(Position{1, 1});
    // If the window has become narrower than the launcher's columns, all of those columns still
    // scroll.
    const SHORT right = std::max<SHORT>(console_.window().Right, console_.cell(Position{1, screen_columns}).X);
    const SHORT bottom = console_.cell(Position{scroll_rows, 1}).Y;
    const SMALL_RECT rows_two_on{top.X, static_cast<SHORT>(top.Y + 1), right, bottom};
    // The clip rectangle takes in the destination row; clipped to the source rows alone, row 1
    // could not be overwritten.
    const SMALL_RECT rows_one_to_24{top.X, top.Y, right, bottom};
    in_use_ = colors;
    CHAR_INFO blank{};
    blank.Char.UnicodeChar = L' ';
    blank.Attributes = dos_attribute(colors);
    ScrollConsoleScreenBufferW(console_.output(), &rows_two_on, &rows_one_to_24, top, &blank);
}

void ConsoleDisplay::show_cursor(Position at) {
    rest_cursor(at);
    console_.cursor_visible(true);
}

void ConsoleDisplay::rest_cursor(Position at) {
    SetConsoleCursorPosition(console_.output(), console_.cell(cursor_cell(at)));
}

void ConsoleDisplay::bell() {
    DWORD written = 0;
    WriteConsoleW(console_.output(), L"\a", 1, &written, nullptr);
}

}  // namespace kstrlhop::windows
