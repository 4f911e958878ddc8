// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The rules by which the adapters hand a DOS DOOM line to an engine of
// today, the same as the Linux doom adapter's:
//
// - -wart becomes -warp, the name engines know the option by;
// - the word after -record, -playdemo, -timedemo or -iwad is a name and is
//   never rewritten; when one of them ends the line with no name behind it
//   (Enter alone at FILENAME: gives "doom -playdemo "), nothing is started;
// - when no -iwad names the game data, "-iwad FILE" is added at the end
//   (game_data.h);
// - every other argument is passed on as it came: the engine gets the
//   line's own text, quotes, blanks and all.

#include <string>
#include <string_view>

namespace kstrlhop::adapters {

struct GameLine {
    // The engine's arguments: the line's text with -wart spelled -warp.
    std::wstring arguments;
    // The name after -record, when the line records a demo.
    std::wstring recorded;
    bool records = false;
    // An -iwad word names the game data.
    bool names_game_data = false;
    // The option the line ends with when its name is missing, else empty.
    std::wstring missing_name_after;
};

GameLine read_game_line(std::wstring_view arguments);

// The line with "-iwad FILE" at the end.
std::wstring with_game_data(const std::wstring& arguments, const std::wstring& file);

}  // namespace kstrlhop::adapters
