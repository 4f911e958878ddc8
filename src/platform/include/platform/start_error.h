// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The launcher cannot start on this system (no terminal or console, one
// too small, nothing left to open it with): what it could not have, said in
// one line. Every platform raises it before it touches the screen.

#include <string>

namespace kstrlhop {

struct StartError {
    std::string message;
};

}  // namespace kstrlhop
