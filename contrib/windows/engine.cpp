// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "engine.h"

#include <windows.h>

#include "messages.h"

namespace kstrlhop::adapters {

namespace {

// Settles which program the adapter runs and keeps the adapter from starting itself. choose_engine
// first looks for the mark in the environment, then resolves KSTRLHOP_ENGINE or the default name
// to a full path and compares that file with the adapters' own. The mark goes into this process's
// environment, so a second call to choose_engine in one process would end in the loop message. Its
// failures go through fail, which does not return, so an Engine that comes back has a path.
constexpr const wchar_t* loop_mark = L"KSTRLHOP_ADAPTER_ENGINE";

// A program by name or path, as a full path, if it is a file.
std::wstring locate(const std::wstring& program) {
    // SearchPathW returns the length without the final null when the path fits, but the size
    // needed, null included, when it does not. A length below the buffer's size therefore means
    // done; otherwise the buffer grows to that size and the search runs again.
    std::wstring found(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = SearchPathW(nullptr, program.c_str(), L".exe", static_cast<DWORD>(found.size()),
                                         found.data(), nullptr);
        if (length == 0) return {};
        if (length < found.size()) {
            found.resize(length);
            break;
        }
        found.resize(length);
    }
    // A folder that matches the name counts as not found.
    return is_file(found) ? found : std::wstring();
}

std::wstring module_path(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        // A path cut short returns just the buffer's size, not the size needed, so the buffer
        // doubles: 260, 520, 1040 characters.
        path.resize(path.size() * 2);
    }
}

// The same file: the same volume and file index, whatever the path says.
bool same_file(const std::wstring& a, const std::wstring& b) {
    const auto identity = [](const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
        // Access 0 asks for no more than the file's attributes, and full sharing tolerates other
        // open handles, so a program that is running can be compared too.
        const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        const bool known = GetFileInformationByHandle(file, &info) != FALSE;
        CloseHandle(file);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    // A file that cannot be opened matches nothing, so an adapter missing from the folder does no
    // harm to the comparison.
    if (!identity(a, first) || !identity(b, second)) return false;
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

// One of the adapters: this program, or the other one beside it.
bool is_an_adapter(const std::wstring& path) {
    const std::wstring self = module_path(nullptr);
    const std::wstring folder = folder_of(self);
    for (const wchar_t* adapter : {L"doom.exe", L"sersetup.exe"}) {
        if (same_file(path, folder + L"\\" + adapter)) return true;
    }
    // Catches this program when it runs under another file name.
    return same_file(path, self);
}

std::wstring file_name_of(const std::wstring& path) {
    const std::size_t last = path.find_last_of(L"\\/");
    return last == std::wstring::npos ? path : path.substr(last + 1);
}

Engine named_engine(const std::wstring& value) {
    const std::wstring path = locate(value);
    if (path.empty()) {
        fail(9009, {L"KSTRLHOP_ENGINE names an engine that is not found:", value,
                    L"install it (e.g. chocolate-doom) or set KSTRLHOP_ENGINE to the engine to run"});
    }
    if (is_an_adapter(path)) {
        fail(1, {L"KSTRLHOP_ENGINE names this adapter itself:", value,
                 L"set it to the real engine (e.g. chocolate-doom.exe)"});
    }
    return Engine{path, file_name_of(path)};
}

}  // namespace

std::wstring environment_value(const wchar_t* name) {
    // Without a buffer the call returns the size with the final null, with one the length without
    // it. A value that grew between the two calls gives a length not below `size` and is read as
    // empty.
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length < size ? length : 0);
    return value;
}

std::wstring without_quotes(std::wstring value) {
    // The size check keeps a lone quote from being taken for both ends.
    if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"') return value.substr(1, value.size() - 2);
    return value;
}

bool is_file(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring folder_of(const std::wstring& file) {
    const std::size_t last = file.find_last_of(L"\\/");
    return last == std::wstring::npos ? std::wstring(L".") : file.substr(0, last);
}

Engine choose_engine() {
    if (const std::wstring looped = environment_value(loop_mark); !looped.empty()) {
        fail(1, {L"the engine \"" + looped + L"\" started this adapter again;",
                 L"set KSTRLHOP_ENGINE to a program that starts the game without", L"running \"doom\""});
    }
    Engine engine;
    if (const std::wstring value = without_quotes(environment_value(L"KSTRLHOP_ENGINE")); !value.empty()) {
        engine = named_engine(value);
    } else {
        engine = Engine{locate(L"chocolate-doom.exe"), L"chocolate-doom.exe"};
        if (engine.path.empty() || is_an_adapter(engine.path)) {
            fail(9009, {L"no DOOM engine is found; put chocolate-doom.exe",
                        L"(https://www.chocolate-doom.org) beside kstrlhop.exe or on PATH,",
                        L"or set KSTRLHOP_ENGINE to the engine to run"});
        }
    }
    // Set before the engine starts, as a child process takes over the environment its parent has
    // at that moment.
    SetEnvironmentVariableW(loop_mark, engine.path.c_str());
    return engine;
}

}  // namespace kstrlhop::adapters
