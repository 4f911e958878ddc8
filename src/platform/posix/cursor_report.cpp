/*
 * Tries each ESC [ in turn, reading row and column with a shared digit reader, until one spells a
 * whole report.
 */
#include "platform/posix/cursor_report.h"

namespace kstrlhop::posix {

namespace {

// Reads decimal digits at `at`; nullopt when there are none or too many.
std::optional<int> number_at(std::string_view bytes, std::size_t& at) {
    const std::size_t start = at;
    int value = 0;
    // Five digits at most keep the value within 99999; a sixth stays unread and fails the caller's
    // separator check.
    while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && at - start < 5) {
        value = value * 10 + (bytes[at] - '0');
        ++at;
    }
    if (at == start) return std::nullopt;
    return value;
}

}  // namespace

std::optional<CursorReport> find_cursor_report(std::string_view bytes) {
    for (std::size_t begin = bytes.find("\x1b["); begin != std::string_view::npos;
         begin = bytes.find("\x1b[", begin + 1)) {
        std::size_t at = begin + 2;
        const std::optional<int> row = number_at(bytes, at);
        // The size check must precede the index: the digits may end the input.
        if (!row || at >= bytes.size() || bytes[at] != ';') continue;
        ++at;
        const std::optional<int> column = number_at(bytes, at);
        if (!column || at >= bytes.size() || bytes[at] != 'R') continue;
        // For "ab" then ESC [5;7R, begin is 2 and end 8.
        return CursorReport{Position{*row, *column}, begin, at + 1};
    }
    return std::nullopt;
}

}  // namespace kstrlhop::posix
