// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The command lines the launcher's dialogues build, and nothing else.

#include <optional>
#include <string_view>

namespace soak {

enum class CommandForm {
    plain_doom,                // doom
    warp,                      // doom -devparm -wart E L -skill S
    warp_record,               //   ... -record NAME
    serial,                    // sersetup comP -doom -devparm -wart E L -skill S
    serial_record,             //   ... -record NAME
    serial_deathmatch,         //   ... -deathmatch
    serial_record_deathmatch,  //   ... -record NAME -deathmatch
    demo_list,                 // doomdemo.bat
    playdemo,                  // doom -playdemo NAME (NAME may be empty)
};

// Longest line the interpreter is given, in characters.
inline constexpr std::size_t longest_line = 124;

// The form of a line as the interpreter receives it (UTF-8); nullopt when
// it is no line the dialogues build or longer than longest_line.
std::optional<CommandForm> form_of(std::string_view line);

// A short name for the figures.
std::string_view form_name(CommandForm form);

}  // namespace soak
