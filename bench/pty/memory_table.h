// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Where each program's resident memory is at its peak memory figure: one
// tab-separated row per mapping, the median of the sessions in KiB.

#include <ostream>
#include <vector>

#include "peer_table.h"

namespace bench {

// A header row (resident at the peak, then each program's name), one row
// per mapping, largest first for the first program, and their sum.
void write_memory_rows(std::ostream& out, const std::vector<Peer>& programs);

}  // namespace bench
