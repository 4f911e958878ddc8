// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "game_data.h"

namespace kstrlhop::adapters {

// Builds the ordered list of folders and searches it for a game data file. The list must come from
// game_data_folders or hold no empty entry, since find_game_data looks at each folder's last
// character.
std::vector<std::wstring> game_data_folders(const std::wstring& current, const std::wstring& engine_folder,
                                            const std::wstring& doomwaddir, const std::wstring& doomwadpath) {
    std::vector<std::wstring> folders;
    for (const std::wstring* folder : {&current, &engine_folder, &doomwaddir}) {
        if (!folder->empty()) folders.push_back(*folder);
    }
    // A path of "C:\a;;D:\b" gives C:\a and D:\b: the empty piece at 5 has end equal to start and
    // is skipped, and start becomes 11, past the size of 10, which ends the loop.
    std::size_t start = 0;
    while (start <= doomwadpath.size()) {
        std::size_t end = doomwadpath.find(L';', start);
        if (end == std::wstring::npos) end = doomwadpath.size();
        if (end > start) folders.push_back(doomwadpath.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

std::optional<std::wstring> find_game_data(const std::vector<std::wstring>& folders,
                                           const std::function<bool(const std::wstring&)>& is_file) {
    // Names are the outer loop, so doom.wad in the last folder wins over doom1.wad in the first.
    for (const wchar_t* name : {L"doom.wad", L"doom1.wad", L"freedoom1.wad"}) {
        for (const std::wstring& folder : folders) {
            const bool separated = folder.back() == L'\\' || folder.back() == L'/';
            const std::wstring file = folder + (separated ? L"" : L"\\") + name;
            if (is_file(file)) return file;
        }
    }
    return std::nullopt;
}

}  // namespace kstrlhop::adapters
