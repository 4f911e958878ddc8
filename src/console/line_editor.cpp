// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "console/line_editor.h"

namespace kstrlhop {

namespace {

// One typed line is edited here, press by press: feed() sorts each press, changes the line, the
// cursor or the insert mode, and its Result tells the caller whether to redraw, beep, finish or
// break off. Nothing is drawn here. The cursor stays between 0 and the line's length, which the
// erases and inserts rely on.
constexpr unsigned char backspace = 8;
constexpr unsigned char tab_key = 9;
constexpr unsigned char enter_key = 13;
constexpr unsigned char escape_key = 27;
constexpr unsigned char ctrl_c = 3;
constexpr std::size_t tab_width = 8;

// F1-F10 in every modified form, and F11/F12 likewise.
bool function_key(std::uint8_t code) {
    // The ranges match the codes in dos/keys.cpp: Alt+F10 is 104 + 9 = 113, Alt+F12 is 139 + 1 =
    // 140.
    return (code >= 59 && code <= 68) || (code >= 84 && code <= 113) || (code >= 133 && code <= 140);
}

}  // namespace

LineEditor::Result LineEditor::feed(const KeyPress& press) {
    if (press.break_key) return Result::brk;
    // Must come before text[0] is read below, which needs at least one byte.
    if (press.unmappable || press.text.empty()) return Result::bell;
    if (press.extended()) return extended(static_cast<std::uint8_t>(press.text[1]));

    const auto c = static_cast<unsigned char>(press.text[0]);
    switch (c) {
        case enter_key: return Result::enter;
        case ctrl_c: return Result::brk;
        case tab_key: return tab();
        case escape_key:
            line_.clear();
            cursor_ = 0;
            return Result::edited;
        case backspace:
            if (cursor_ == 0) return Result::edited;
            // With the cursor at 3, character 2 goes and the cursor ends at 2.
            line_.erase(--cursor_, 1);
            return Result::edited;
        default:
            if (c < 32 || c == 127) return Result::bell;
            return type(static_cast<char>(c));
    }
}

LineEditor::Result LineEditor::type(char c) {
    // Overwriting adds no length, so a full line can still be typed over; at the line's end both
    // modes append.
    const bool overwriting = !inserting_ && cursor_ < line_.size();
    if (overwriting) {
        line_[cursor_++] = c;
        return Result::edited;
    }
    if (line_.size() >= longest_line) return Result::bell;
    line_.insert(cursor_++, 1, c);
    return Result::edited;
}

LineEditor::Result LineEditor::tab() {
    // Goes to the next multiple of 8, by at least one blank: from 5 to 8, from 8 to 16. A full
    // line stops it partway, and the blanks already typed stay.
    do {
        if (type(' ') == Result::bell) return Result::bell;
    } while (cursor_ % tab_width != 0);
    return Result::edited;
}

LineEditor::Result LineEditor::extended(std::uint8_t code) {
    switch (code) {
        case scan::left:
            if (cursor_ > 0) --cursor_;
            return Result::edited;
        case scan::right:
            if (cursor_ < line_.size()) ++cursor_;
            return Result::edited;
        case scan::home: cursor_ = 0; return Result::edited;
        case scan::end: cursor_ = line_.size(); return Result::edited;
        case scan::del:
            if (cursor_ < line_.size()) line_.erase(cursor_, 1);
            return Result::edited;
        case scan::insert: inserting_ = !inserting_; return Result::edited;
        default: return function_key(code) ? Result::ignored : Result::bell;
    }
}

}  // namespace kstrlhop
