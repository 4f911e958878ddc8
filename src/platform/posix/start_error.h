// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The launcher cannot start: what it could not have, said in one line.

#include <string>

namespace kstrlhop::posix {

struct StartError {
    std::string message;
};

}  // namespace kstrlhop::posix
