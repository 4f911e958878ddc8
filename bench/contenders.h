// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The programs measured side by side, and how each is driven: what its
// first screen shows, how to reach a field to type into, which key runs a
// command and comes back, which key ends it.

#include <string>
#include <vector>

#include "session.h"

namespace bench {

// The launcher, a prompt it is measured beside, or a peer it is to be ahead of.
enum class Role { launcher, yardstick, peer };

struct Contender {
    std::string name{};
    std::vector<std::string> command{};  // argv
    ScreenTest first_screen{};
    // The keys from the first screen to a field that echoes what is typed
    // (empty: the first screen is one), and what shows once it is reached.
    std::string to_field{};
    ScreenTest in_field{};
    // Runs the command interpreter and comes back to a fresh first screen,
    // whose text is `question`; empty when the program runs no command.
    std::string command_key{};
    std::string question{};
    std::string farewell_key{};
    Role role = Role::yardstick;
};

struct Programs {
    std::string launcher;
    std::string terminfo_floor;
    std::string minimal_prompt;
    std::string dialog;  // "" leaves it out
    std::string whiptail;
};

// The launcher first, then the floor, the minimal prompt and the peers that
// are given.
std::vector<Contender> contenders(const Programs& programs);

}  // namespace bench
