// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The two options a command-line tool is expected to answer, each with its
// short form (-h, -V). The launcher takes no arguments otherwise: anything else on its command line is
// ignored and the launcher starts as always.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kstrlhop {

// The text to print for the first of --help, -h, --version or -V among `arguments`
// (argv without the program's name), or nothing when neither is there.
std::optional<std::string> option_answer(std::span<char* const> arguments);

// "NAME VERSION" and the licence, as --version prints them; kstrlhop-keys
// answers with the same lines under its own name.
std::string version_text(std::string_view program_name);

// Writes an answer to standard output; false when it could not be written
// whole (a closed or full output), which the caller reports by its status.
bool print_answer(std::string_view answer);

}  // namespace kstrlhop
