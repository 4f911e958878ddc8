// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/terminfo.h"

#include <cstdlib>
// <term.h> defines a macro for every capability; it is included here only.
#include <curses.h>
#include <term.h>

namespace kstrlhop::posix {

namespace {

// Delays in a capability ("$<5>", "$<2*/>") are for real serial lines; the
// launcher's terminals need none, and left in they would show as text.
std::string without_padding(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
            const std::size_t close = text.find('>', i + 2);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string text_of(const char* name) {
    char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return without_padding(value);
}

bool setup(const char* name, int fd) {
    int error = 0;
    return setupterm(const_cast<char*>(name), fd, &error) == OK;
}

}  // namespace

std::optional<ControlStrings> load_terminfo(int fd) {
    const char* term = std::getenv("TERM");
    const bool known = term != nullptr && *term != '\0' && setup(term, fd);
    if (!known && !setup("xterm", fd)) return std::nullopt;

    ControlStrings s;
    s.clear_all = text_of("clear");
    s.move_to = text_of("cup");
    s.fg = text_of("setaf");
    s.bg = text_of("setab");
    s.plain = text_of("sgr0");
    s.bold = text_of("bold");
    s.reverse = text_of("rev");
    s.cursor_off = text_of("civis");
    s.cursor_on = text_of("cnorm");
    s.region = text_of("csr");
    s.scroll_up = text_of("ind");
    s.enter_alternate = text_of("smcup");
    s.leave_alternate = text_of("rmcup");
    // Terminals that do not list it mostly answer the ECMA-48 question all
    // the same; without an answer the launcher goes on below the command.
    s.ask_place = text_of("u7");
    if (s.ask_place.empty()) s.ask_place = "\x1b[6n";
    if (s.scroll_up.empty()) s.scroll_up.assign(1, '\n');
    s.colour_count = tigetnum(const_cast<char*>("colors"));
    s.erase_paints_background = tigetflag(const_cast<char*>("bce")) > 0;
    const int rows = tigetnum(const_cast<char*>("lines"));
    if (rows > 0) s.rows = rows;
    return s;
}

std::string fill(const std::string& pattern, int first, int second) {
    if (pattern.empty()) return {};
    const char* out = tiparm(pattern.c_str(), first, second);
    return out != nullptr ? without_padding(out) : std::string();
}

}  // namespace kstrlhop::posix
