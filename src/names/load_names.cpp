// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <cstddef>

#include "names/name_data.h"

namespace kstrlhop {

void load_names(NameTables& tables, DataReader& reader) {
    tables.episode_names[1] = "KNEE DEEP IN THE DEAD";
    tables.episode_names[2] = "THE SHORES OF HELL";
    tables.episode_names[3] = "INFERNO";

    // Each counter starts at 1 and the body runs while it is not above its
    // bound: 27 level names, then 5 skill names, the whole list.
    for (std::size_t episode = 1; episode <= 3; ++episode) {
        for (std::size_t level = 1; level <= 9; ++level) {
            tables.level_names[episode][level] = reader.read_item();
        }
    }
    for (std::size_t skill = 1; skill <= 5; ++skill) {
        tables.skill_names[skill] = reader.read_item();
    }
}

}  // namespace kstrlhop
