// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Everything one pass of the launcher fills in; a new pass starts from a
// fresh value.

#include <string>

#include "names/name_data.h"

namespace kstrlhop {

struct PassState {
    std::string command_line;
    std::string demo_name;
    std::string warp_line;
    std::string answer_key;
    std::string episode_key;
    std::string level_key;
    std::string skill_key;
    std::string port_key;
    NameTables names;
    DataReader reader;
};

}  // namespace kstrlhop
