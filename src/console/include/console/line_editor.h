// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The one-line editor behind read_field: fed one press at a time, it keeps
// the typed line and the place of the cursor in it. Drawing is the caller's.

#include <cstddef>
#include <string>

#include "console/key_press.h"

namespace kstrlhop {

class LineEditor {
public:
    static constexpr std::size_t longest_line = 255;

    enum class Result {
        edited,   // the line or the cursor may have changed
        ignored,  // a function key: nothing happens
        bell,     // a key without a use here, or the line is full
        enter,    // the line is finished
        brk,      // Ctrl+C or Ctrl+Break: the program is to end
    };

    // Applies one press to the line.
    Result feed(const KeyPress& press);

    const std::string& line() const { return line_; }
    std::size_t cursor() const { return cursor_; }
    bool inserting() const { return inserting_; }

private:
    Result type(char c);
    Result tab();
    Result extended(std::uint8_t code);

    std::string line_;
    std::size_t cursor_ = 0;
    bool inserting_ = false;
};

}  // namespace kstrlhop
