/*
 * Makes a named terminfo entry current in the library's global cur_term, then runs the launcher's
 * loader with TERM set to that name for the call. The earlier cur_term is not put back.
 */
#include "terminfo_entry.h"

#include <cstdlib>
#include <string>
#include <unistd.h>
// <term.h> defines a macro for every capability; it is included here only.
#include <curses.h>
#include <term.h>

#include "platform/posix/terminfo.h"

namespace kstrlhop::posix {

bool use_terminfo_entry(const char* name) {
    TERMINAL* previous = cur_term;
    int error = 0;
    // With an error pointer given, setupterm returns ERR instead of printing a message and
    // exiting.
    if (setupterm(const_cast<char*>(name), STDOUT_FILENO, &error) != OK) return false;
    if (previous != nullptr && previous != cur_term) del_curterm(previous);
    return true;
}

std::optional<ControlStrings> control_strings_of(const char* name) {
    if (!use_terminfo_entry(name)) return std::nullopt;
    // The launcher loads the description of TERM.
    const char* term = std::getenv("TERM");
    // Copied because setenv may invalidate getenv's pointer; nullopt keeps an unset TERM apart
    // from an empty one.
    const std::optional<std::string> old_term = term != nullptr ? std::optional<std::string>(term) : std::nullopt;
    setenv("TERM", name, 1);
    TERMINAL* previous = cur_term;
    std::optional<ControlStrings> strings = load_terminfo(STDOUT_FILENO);
    if (previous != nullptr && previous != cur_term) del_curterm(previous);
    if (old_term) {
        setenv("TERM", old_term->c_str(), 1);
    } else {
        unsetenv("TERM");
    }
    return strings;
}

}  // namespace kstrlhop::posix
