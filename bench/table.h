// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The one table of figures: a row per figure, a column per program (the
// median of its samples), the launcher's figure as a ratio to the
// terminfo floor's, the target and whether it is met.

#include <ostream>
#include <vector>

#include "contenders.h"
#include "measures.h"

namespace bench {

// `figures[i]` are those of `programs[i]`; the launcher and the floor
// come first. Written as a Markdown table.
void write_table(std::ostream& out, const std::vector<Contender>& programs, const std::vector<Figures>& figures,
                 const Settings& settings);

}  // namespace bench
