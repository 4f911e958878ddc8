// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The environment launched commands get: the launcher's own, with the folder
// kstrlhop.exe was started from first on PATH. The ZIP puts the adapters
// there (doom.exe, sersetup.exe and doomdemo.bat, which bridge the lines the
// launcher builds to the engines of today), so the player need not set PATH
// in every session. Nothing else in the environment changes.

#include <string>
#include <vector>

namespace kstrlhop::windows {

// The process's environment block, entry by entry, as UTF-8.
std::vector<std::string> environment_block();
// The same, as Windows keeps it (UTF-16).
std::vector<std::wstring> environment_entries();

// `environment` with `folder` first on PATH: the first entry named PATH in
// any case gets it in front of its value; when there is none, PATH is the
// folder alone, in its sorted place. Windows keeps entries sorted by name.
std::vector<std::wstring> with_folder_first_on_path(std::vector<std::wstring> environment, const std::wstring& folder);

// The folder of the running program, without a trailing backslash (a
// drive's root keeps its own: "C:\").
std::wstring program_folder();

// The block CreateProcessW takes with CREATE_UNICODE_ENVIRONMENT: each entry
// and its NUL, then one NUL more.
std::wstring environment_block_of(const std::vector<std::wstring>& entries);

}  // namespace kstrlhop::windows
