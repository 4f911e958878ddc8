// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The figures of the launcher next to the reference's from the same run,
// each with its ratio and target, as tab-separated rows.

#include <chrono>
#include <ostream>

#include "runner.h"

namespace bench {

// Writes one row per figure: figure, kstrlhop, reference, ratio, target, met?
void write_rows(std::ostream& out, const Figures& launcher, const Figures& reference, std::chrono::seconds idle);

}  // namespace bench
