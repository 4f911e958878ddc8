#include "terminfo_entry.h"

#include <unistd.h>
// <term.h> defines a macro for every capability; it is included here only.
#include <curses.h>
#include <term.h>

namespace kstrlhop::posix {

bool use_terminfo_entry(const char* name) {
    TERMINAL* previous = cur_term;
    int error = 0;
    if (setupterm(const_cast<char*>(name), STDOUT_FILENO, &error) != OK) return false;
    if (previous != nullptr && previous != cur_term) del_curterm(previous);
    return true;
}

}  // namespace kstrlhop::posix
