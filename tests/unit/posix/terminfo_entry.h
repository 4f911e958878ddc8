#pragma once
// Loads a terminal's description from the terminfo database, as the
// launcher does for its own TERM, so tests can read real entries.

#include <optional>

#include "platform/posix/terminal.h"

namespace kstrlhop::posix {

// Makes `name`'s description the current one; false when terminfo has no such entry.
bool use_terminfo_entry(const char* name);

// The control strings the launcher takes from `name`'s description; nullopt when terminfo has no such entry.
std::optional<ControlStrings> control_strings_of(const char* name);

}  // namespace kstrlhop::posix
