// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "console/field_text.h"

namespace kstrlhop {

namespace {

// Turns a typed line into the field's text, or refuses it with nullopt. Quotes protect commas and
// outer blanks: "a,b " in quotes keeps all four characters, while a bare a,b is refused. A blank
// line is accepted as empty text.
bool only_blanks(std::string_view rest) { return rest.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::optional<std::string> field_text(std::string_view line) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::string();
    line.remove_prefix(start);

    if (line.front() == '"') {
        line.remove_prefix(1);
        const std::size_t close = line.find('"');
        if (close == std::string_view::npos) return std::string(line);
        if (!only_blanks(line.substr(close + 1))) return std::nullopt;
        return std::string(line.substr(0, close));
    }

    const std::size_t comma = line.find(',');
    if (comma != std::string_view::npos) return std::nullopt;
    // This always finds something, since the line now starts with a non-blank.
    const std::size_t last = line.find_last_not_of(' ');
    return std::string(line.substr(0, last + 1));
}

}  // namespace kstrlhop
