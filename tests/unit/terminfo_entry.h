#pragma once
// Loads a terminal's description from the terminfo database, as the
// launcher does for its own TERM, so tests can read real entries.

namespace kstrlhop::posix {

// Makes `name`'s description the current one; false when terminfo has no such entry.
bool use_terminfo_entry(const char* name);

}  // namespace kstrlhop::posix
