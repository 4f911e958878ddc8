// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/windows/command_environment.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "platform/windows/wide_text.h"

namespace kstrlhop::windows {

namespace {

// An entry's name: what comes before its first '=' after the first
// character (the system's "=C:=C:\..." entries begin with one).
std::wstring_view name_of(std::wstring_view entry) {
    const std::size_t equals = entry.find(L'=', 1);
    return entry.substr(0, equals == std::wstring_view::npos ? entry.size() : equals);
}

// Windows orders and compares names in any case, by code point.
int compare_names(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE);
}

}  // namespace

std::vector<std::wstring> environment_entries() {
    std::vector<std::wstring> entries;
    wchar_t* const block = GetEnvironmentStringsW();
    if (block == nullptr) return entries;
    for (const wchar_t* entry = block; *entry != L'\0'; entry += std::wcslen(entry) + 1) entries.emplace_back(entry);
    FreeEnvironmentStringsW(block);
    return entries;
}

std::vector<std::string> environment_block() {
    std::vector<std::string> entries;
    for (const std::wstring& entry : environment_entries()) entries.push_back(utf8_from_wide(entry));
    return entries;
}

std::vector<std::wstring> with_folder_first_on_path(std::vector<std::wstring> environment, const std::wstring& folder) {
    constexpr std::wstring_view path = L"PATH";
    for (std::wstring& entry : environment) {
        if (compare_names(name_of(entry), path) != CSTR_EQUAL) continue;
        const std::size_t value = path.size() + 1;
        entry.insert(value, entry.size() > value ? folder + L";" : folder);
        return environment;
    }
    const auto after = std::find_if(environment.begin(), environment.end(), [&](const std::wstring& entry) {
        return compare_names(name_of(entry), path) == CSTR_GREATER_THAN;
    });
    environment.insert(after, L"PATH=" + folder);
    return environment;
}

std::wstring program_folder() {
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
        if (length == 0) return {};
        if (length < file.size()) {
            file.resize(length);
            break;
        }
        file.resize(file.size() * 2);
    }
    const std::size_t last = file.find_last_of(L"\\/");
    if (last == std::wstring::npos) return {};
    // A program in a drive's root keeps its backslash ("C:\").
    return file.substr(0, last == 2 && file[1] == L':' ? last + 1 : last);
}

std::wstring environment_block_of(const std::vector<std::wstring>& entries) {
    std::wstring block;
    for (const std::wstring& entry : entries) {
        block += entry;
        block.push_back(L'\0');
    }
    // An empty block still needs its two NULs.
    if (entries.empty()) block.push_back(L'\0');
    block.push_back(L'\0');
    return block;
}

}  // namespace kstrlhop::windows
