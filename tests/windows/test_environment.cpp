// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "test_environment.h"

#include <windows.h>

#include <cstdlib>
#include <map>

#include "platform/windows/command_environment.h"
#include "platform/windows/wide_text.h"

namespace kstrlhop::testing {

namespace {

// Builds the environment a test passes to a child program, and reads single variables of the
// test's own. The current block is split into a map keyed by upper-cased name, the changes are
// applied to that map in order, and the entries are joined again and packed into one wide block.
// Text stays UTF-8 until that last step.
std::string upper(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

}  // namespace

std::wstring environment_with(const std::vector<std::string>& changes) {
    // By name in upper case: the value, and the spelling first found.
    std::map<std::string, std::pair<std::string, std::string>> entries;
    for (const std::string& text : windows::environment_block()) {
        // Windows keeps entries such as "=C:=C:\dir", so the search skips index 0 and the name
        // here becomes "=C:" rather than empty.
        const std::size_t equals = text.find('=', 1);
        if (equals == std::string::npos) continue;
        const std::string name = text.substr(0, equals);
        entries.emplace(upper(name), std::pair{name, text.substr(equals + 1)});
    }
    for (const std::string& change : changes) {
        const std::size_t equals = change.find('=');
        const std::string name = change.substr(0, equals);
        const std::string value = change.substr(equals + 1);
        if (value.empty()) {
            entries.erase(upper(name));
        } else {
            // Replaces the spelling as well as the value: after "PATH=x", an inherited "Path" goes
            // out as "PATH".
            entries[upper(name)] = std::pair{name, value};
        }
    }
    std::vector<std::wstring> block;
    for (const auto& [key, entry] : entries) block.push_back(windows::wide_from_utf8(entry.first + "=" + entry.second));
    return windows::environment_block_of(block);
}

std::string own_variable(const char* name) {
    const wchar_t* value = _wgetenv(windows::wide_from_utf8(name).c_str());
    return value == nullptr ? std::string() : windows::utf8_from_wide(value);
}

}  // namespace kstrlhop::testing
