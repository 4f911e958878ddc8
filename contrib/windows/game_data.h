// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Where the adapters look for the game data, as chocolate-doom does on
// Windows: the current folder, the engine's own folder, DOOMWADDIR, then
// each folder of DOOMWADPATH (separated by semicolons). The files, in any
// case: doom.wad (DOOM, the registered or Ultimate game), else doom1.wad
// (the shareware episode), else freedoom1.wad (Freedoom: Phase 1); a name
// earlier in this list wins over a folder earlier in the other. All three
// have the episodes the launcher asks for; an engine left to choose may take
// doom2.wad or freedoom2.wad, whose levels have none.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kstrlhop::adapters {

// The folders in their order; empty ones left out.
std::vector<std::wstring> game_data_folders(const std::wstring& current, const std::wstring& engine_folder,
                                            const std::wstring& doomwaddir, const std::wstring& doomwadpath);

// The first game data file by the rules above, as `is_file` finds them.
std::optional<std::wstring> find_game_data(const std::vector<std::wstring>& folders,
                                           const std::function<bool(const std::wstring&)>& is_file);

}  // namespace kstrlhop::adapters
