// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/platform.h"

namespace kstrlhop {

namespace {

constexpr std::pair<int, int> dos_version_of_the_stand_ins{5, 0};

}  // namespace

std::pair<int, int> system_version() {
    // The version check is DOS's: the Linux stand-ins give every service it
    // guards, whatever the kernel's own release number.
    return dos_version_of_the_stand_ins;
}

}  // namespace kstrlhop
