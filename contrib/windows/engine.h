// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Which engine the adapters start: KSTRLHOP_ENGINE, when set and not empty
// (a path, or a name looked up as Windows looks up programs: the adapters'
// folder, the current folder, the system's folders, then PATH; one pair of
// quotes around it is dropped, as `set KSTRLHOP_ENGINE="C:\Program
// Files\...\chocolate-doom.exe"` keeps them); else chocolate-doom.exe,
// looked up the same way. Never an adapter itself: named, it is refused.
// An engine that runs "doom" again would come back here: the mark
// KSTRLHOP_ADAPTER_ENGINE, passed on to it, stops that loop.

#include <string>

namespace kstrlhop::adapters {

struct Engine {
    std::wstring path;
    // The name messages use: the program's file name.
    std::wstring name;
};

// The engine by the rules above, the mark set for it; or the failure,
// said, after Enter (messages.h).
Engine choose_engine();

// KSTRLHOP_ENGINE's value without one pair of quotes around it.
std::wstring without_quotes(std::wstring value);

// The folder a file lies in.
std::wstring folder_of(const std::wstring& file);

// The path names a file (not a folder).
bool is_file(const std::wstring& path);

// The value of an environment variable, empty when unset.
std::wstring environment_value(const wchar_t* name);

}  // namespace kstrlhop::adapters
