// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The environment launched commands get. An installed launcher puts the
// folder of its adapters (the doom, sersetup and doomdemo.bat that bridge
// to the engines of today) first on their PATH, so the lines it builds
// reach a real engine. Nothing else in the environment changes.

#include <string>
#include <string_view>
#include <vector>

namespace kstrlhop::posix {

// `environment` with `adapter_dir` first on PATH: the first entry that
// begins with "PATH=" gets it in front, or, when there is none, PATH is
// the folder and then the system's standard search path. An empty folder
// changes nothing.
std::vector<std::string> with_adapters_first(std::vector<std::string> environment, std::string_view adapter_dir);

// The folder of this launcher's adapters: empty for the launcher in the
// build folder, the installed folder for the installed one. Each launcher
// program is built with its own definition (adapter_dir.cpp).
std::string_view launcher_adapter_dir();

}  // namespace kstrlhop::posix
