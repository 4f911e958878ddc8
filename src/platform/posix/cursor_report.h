#pragma once
// The terminal's answer to "where is the cursor?" (ESC [ 6 n), found among
// the keys typed while a command ran.

#include <cstddef>
#include <optional>
#include <string_view>

#include "console/display.h"

namespace kstrlhop::posix {

struct CursorReport {
    Position at;             // as the terminal reports it, 1-based
    std::size_t begin = 0;   // where the answer starts in the bytes
    std::size_t end = 0;     // one past its final 'R'
};

// The first complete answer ESC [ row ; column R in `bytes`, if any.
std::optional<CursorReport> find_cursor_report(std::string_view bytes);

}  // namespace kstrlhop::posix
