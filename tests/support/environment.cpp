// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "environment.h"

#include <cstdlib>

// Edits a list of "NAME=value" strings, begun empty or copied from environ, with every removal
// going through unset_if().
extern char** environ;

namespace support {

// Cuts at the first '=', so "A=b=c" gives "A"; without one, the whole entry is the name.
std::string_view entry_name(std::string_view entry) { return entry.substr(0, entry.find('=')); }

Environment Environment::inherited() {
    Environment env;
    for (char** entry = environ; *entry != nullptr; ++entry) env.entries_.emplace_back(*entry);
    return env;
}

Environment& Environment::set(std::string_view name, std::string_view value) {
    // Inherited duplicates of the name go too, leaving exactly one entry after the push.
    unset(name);
    entries_.push_back(std::string(name) + "=" + std::string(value));
    return *this;
}

Environment& Environment::pass_on(std::string_view name) {
    // getenv() needs the terminating null a string_view may lack. Without such a variable, an
    // entry set earlier stays.
    if (const char* value = std::getenv(std::string(name).c_str())) set(name, value);
    return *this;
}

Environment& Environment::unset(std::string_view name) {
    return unset_if([name](std::string_view other) { return other == name; });
}

Environment& Environment::unset_if(const std::function<bool(std::string_view name)>& drop) {
    std::erase_if(entries_, [&drop](const std::string& entry) { return drop(entry_name(entry)); });
    return *this;
}

}  // namespace support
