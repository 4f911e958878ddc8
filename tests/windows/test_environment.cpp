// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "test_environment.h"

#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <map>

#include "platform/windows/wide_text.h"

namespace kstrlhop::testing {

namespace {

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
    wchar_t* const block = GetEnvironmentStringsW();
    for (const wchar_t* entry = block; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
        const std::string text = windows::utf8_from_wide(entry);
        const std::size_t equals = text.find('=', 1);
        if (equals == std::string::npos) continue;
        const std::string name = text.substr(0, equals);
        entries.emplace(upper(name), std::pair{name, text.substr(equals + 1)});
    }
    FreeEnvironmentStringsW(block);
    for (const std::string& change : changes) {
        const std::size_t equals = change.find('=');
        const std::string name = change.substr(0, equals);
        const std::string value = change.substr(equals + 1);
        if (value.empty()) {
            entries.erase(upper(name));
        } else {
            entries[upper(name)] = std::pair{name, value};
        }
    }
    std::wstring result;
    for (const auto& [key, entry] : entries) {
        result += windows::wide_from_utf8(entry.first + "=" + entry.second);
        result.push_back(L'\0');
    }
    result.push_back(L'\0');
    return result;
}

std::string own_variable(const char* name) {
    const wchar_t* value = _wgetenv(windows::wide_from_utf8(name).c_str());
    return value == nullptr ? std::string() : windows::utf8_from_wide(value);
}

}  // namespace kstrlhop::testing
