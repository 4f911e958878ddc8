// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// read_field: the prompt, then a line typed in place. The line may be longer
// than the row it starts in; it wraps onto the rows below, scrolling rows
// 1 to 24 when it reaches past row 24.

#include <algorithm>

#include "console/console.h"
#include "console/ending.h"
#include "console/field_text.h"
#include "console/line_editor.h"

namespace kstrlhop {

namespace {

// Where each character of the typed line stands on the screen.
class FieldView {
public:
    FieldView(Display& display, Position start, Colors colors)
        : display_(display), start_((start.row - 1) * screen_columns + (start.column - 1)), colors_(colors) {}

    // Draws what changed between the line as shown and `line`.
    void show(const std::string& line, std::size_t cursor) {
        make_room(std::max(line.size(), cursor));
        std::size_t first = 0;
        while (first < line.size() && first < shown_.size() && line[first] == shown_[first]) ++first;
        std::string text = line.substr(std::min(first, line.size()));
        if (shown_.size() > line.size()) text.append(shown_.size() - std::max(first, line.size()), ' ');
        draw(first, text);
        shown_ = line;
        display_.show_cursor(place(cursor));
    }

    // The screen's rows moved up: so did the field. A field whose start
    // went off the top is drawn whole again from row 1.
    void moved_up(int rows) {
        start_ -= rows * screen_columns;
        if (start_ < 0) {
            start_ = (start_ % screen_columns + screen_columns) % screen_columns;
            shown_.clear();
        }
    }

    // Where output goes on behind the last typed character.
    Position behind(std::size_t length) const {
        if (length > 0 && (start_ + static_cast<int>(length)) % screen_columns == 0) {
            Position last = place(length - 1);
            last.column = screen_columns + 1;
            return last;
        }
        return place(length);
    }

private:
    Position place(std::size_t index) const {
        const int at = start_ + static_cast<int>(index);
        return Position{at / screen_columns + 1, at % screen_columns + 1};
    }

    // Scrolls until the cell of `index` lies within rows 1 to 24.
    void make_room(std::size_t index) {
        while (place(index).row > scroll_rows && start_ >= screen_columns) {
            display_.scroll_up(colors_);
            start_ -= screen_columns;
        }
    }

    void draw(std::size_t from, std::string_view text) {
        while (!text.empty()) {
            const Position at = place(from);
            const auto room = static_cast<std::size_t>(screen_columns + 1 - at.column);
            const std::string_view piece = text.substr(0, room);
            display_.put(at, piece, colors_);
            from += piece.size();
            text.remove_prefix(piece.size());
        }
    }

    Display& display_;
    int start_;  // cells from the top-left corner
    Colors colors_;
    std::string shown_;
};

}  // namespace

std::string Console::read_field(std::string_view prompt) {
    for (;;) {
        std::string asked(prompt);
        asked += "? ";
        write(asked);
        const std::string line = edit_line();
        if (std::optional<std::string> text = field_text(line)) return *text;
        print_line("Redo from start");
    }
}

// Takes one line; output ends at column 1 of the row below it.
std::string Console::edit_line() {
    if (position_.column > screen_columns) end_line();
    FieldView view(display_, position_, colors_);
    LineEditor editor;
    view.show(editor.line(), editor.cursor());
    for (;;) {
        if (trap_ != nullptr) trap_->note();
        std::optional<KeyPress> press = next_press();
        if (!press) {
            display_.flush();
            keys_.wait();
            // The screen may have moved, or been taken by someone else a
            // while (a stop): the field is shown again where it now is.
            if (const int moved = follow_moved_rows()) view.moved_up(moved);
            view.show(editor.line(), editor.cursor());
            continue;
        }
        switch (editor.feed(*press)) {
            case LineEditor::Result::edited: view.show(editor.line(), editor.cursor()); break;
            case LineEditor::Result::ignored: break;
            case LineEditor::Result::bell:
                view.show(editor.line(), editor.cursor());
                beep();
                break;
            case LineEditor::Result::enter:
                display_.hide_cursor();
                position_ = view.behind(editor.line().size());
                end_line();
                return editor.line();
            case LineEditor::Result::brk:
                display_.hide_cursor();
                position_ = view.behind(editor.line().size());
                write("*Break*");
                throw BreakEnd{};
        }
    }
}

}  // namespace kstrlhop
