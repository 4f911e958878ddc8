// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// How a typed line becomes the text a field returns.

#include <optional>
#include <string>
#include <string_view>

namespace kstrlhop {

// Leading blanks skipped; a text that starts with a double quote runs to the
// next one (or the line's end), any other to the first comma (or the line's
// end) less trailing blanks. nullopt when anything but blanks follows the
// text: the line has to be typed again.
std::optional<std::string> field_text(std::string_view line);

}  // namespace kstrlhop
