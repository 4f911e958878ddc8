// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "console/console.h"

#include <algorithm>

#include "console/ending.h"
#include "console/field_text.h"
#include "console/line_editor.h"

namespace kstrlhop {

namespace {

// Keeps the output position and colours of the text screen and turns text into display writes that
// wrap and scroll. Printing goes through write, which splits text at the right edge, and end_line,
// which moves down or scrolls. Column 81 marks a row just filled; its line break waits until more
// text comes.
constexpr int zone_width = 14;
constexpr int last_zone_start = 57;

int columns_left(Position at) { return screen_columns + 1 - at.column; }

}  // namespace

Console::Console(Display& display, Keyboard& keys) : display_(display), keys_(keys) {}

void Console::clear_screen() {
    display_.clear(colors_);
    position_ = Position{1, 1};
}

void Console::set_colors(int foreground, int background) {
    // Numbers out of range wrap around instead of failing: background 9 becomes 1.
    colors_ = Colors{static_cast<std::uint8_t>(foreground & 15), static_cast<std::uint8_t>(background & 7)};
}

void Console::move_cursor(int row, int column) {
    position_ = Position{std::clamp(row, 1, screen_rows), std::clamp(column, 1, screen_columns)};
}

void Console::print_line(std::string_view text) {
    write(text);
    end_line();
}

void Console::print_inline(std::string_view text) { write(text); }

void Console::print_zoned(std::string_view text) {
    write(text);
    // Column 14 gives 15, but column 15 gives 29, so at least one blank follows the text. From
    // column 57 on the result is 71 or more, and the line ends instead.
    const int next_zone = ((position_.column - 1) / zone_width + 1) * zone_width + 1;
    if (next_zone > last_zone_start) {
        end_line();
        return;
    }
    display_.put(position_, std::string(static_cast<std::size_t>(next_zone - position_.column), ' '), colors_);
    position_.column = next_zone;
}

void Console::end_line() {
    position_.column = 1;
    if (position_.row < scroll_rows) {
        ++position_.row;
        return;
    }
    // Row 24 and below: rows 1 to 24 move up and output stays on row 24.
    display_.scroll_up(colors_);
    position_.row = scroll_rows;
}

void Console::write(std::string_view text) {
    if (text.empty()) return;
    // Text too long for the rest of a started row moves to the next row whole: ten characters at
    // column 75 find only six columns. Only text longer than 80 is split below.
    if (position_.column > 1 && static_cast<int>(text.size()) > columns_left(position_)) end_line();
    while (!text.empty()) {
        // Without this break a filled row would leave room for 0 characters, and the loop would
        // never end.
        if (position_.column > screen_columns) end_line();
        const auto room = static_cast<std::size_t>(columns_left(position_));
        const std::string_view piece = text.substr(0, room);
        display_.put(position_, piece, colors_);
        position_.column += static_cast<int>(piece.size());
        text.remove_prefix(piece.size());
    }
}

std::optional<KeyPress> Console::next_press() {
    std::optional<KeyPress> press = keys_.take();
    // Asked only after take found nothing, so presses still queued are delivered before InputGone
    // is thrown.
    if (!press && keys_.closed()) throw InputGone{};
    return press;
}

std::string Console::poll_key() {
    std::optional<KeyPress> press = next_press();
    if (!press || press->break_key) return {};
    if (press->unmappable) {
        beep();
        return {};
    }
    return press->text;
}

void Console::wait_for_key() {
    display_.rest_cursor(position_);
    display_.flush();
    keys_.wait();
    follow_moved_rows();
}

int Console::follow_moved_rows() {
    const int moved = display_.rows_moved_up();
    // The display counts from the last time it was asked, so the number must be applied here,
    // once. Row 3 after five rows moved stops at row 1.
    if (moved > 0) position_.row = std::max(1, position_.row - moved);
    return moved;
}

void Console::beep() { display_.bell(); }

void Console::continue_at(Position at) { position_ = at; }

}  // namespace kstrlhop
