// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// What a program's answer to a key (or its first screen) must hold, judged
// on the bytes it wrote since: the text a reader sees, with control
// sequences taken out, and where the cursor was last placed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct Cell {
    int row = 1;
    int column = 1;
    friend bool operator==(Cell, Cell) = default;
};

struct Expect {
    // Each must show up in the answer.
    std::vector<std::string> shows;
    // The answer ends with this text (control sequences behind it allowed).
    std::string ends_with;
    // The answer holds the bell byte.
    bool bell = false;
    // Where the cursor stands behind `ends_with`: no cursor move follows
    // the text, or the last one goes here.
    std::optional<Cell> cursor;
};

// An answer that ends with `text` and shows each of `shows` somewhere.
Expect ending_with(std::string text, std::vector<std::string> shows = {}, std::optional<Cell> cursor = std::nullopt);
// An answer that holds the bell byte.
Expect bell_rung();

// The printable text of a terminal byte stream: escape sequences and
// control bytes dropped.
std::string visible_text(std::string_view bytes);
// The cell the last cursor address (CSI row;col H) in `bytes` names.
std::optional<Cell> last_cursor_address(std::string_view bytes);
// The answer `bytes` is all that `expect` asks for.
bool complete(std::string_view bytes, const Expect& expect);
// Short and printable, for a report of what came instead.
std::string shown_for_humans(std::string_view bytes);

}  // namespace bench
