// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "launcher/program_options.h"

#include <cstdio>

namespace kstrlhop {

namespace {

// Where the launcher runs and where more is said about it: the Windows
// program runs in a console and comes in its ZIP with the README.
#ifdef _WIN32
#define KSTRLHOP_HELP_SCREEN "a console window"
#define KSTRLHOP_HELP_MORE "More in README.md, beside kstrlhop.exe\n"
#else
#define KSTRLHOP_HELP_SCREEN "a terminal"
#define KSTRLHOP_HELP_MORE "More in the manual page: man 6 kstrlhop\n"
#endif

// Adjacent literals are joined at compile time, so the macros used here must expand to string
// literals. KSTRLHOP_HELP_MORE brings its own line end, which puts the last sentence on a new
// line.
constexpr std::string_view help_text =
    "Usage: kstrlhop [-h | --help | -V | --version]\n"
    "A text-mode launcher for DOOM. It asks for an episode, a level and a\n"
    "skill, a demo to record or play back and a serial link game, then runs\n"
    "the DOOM command line it built; F1 starts DOOM at once, F10 leaves.\n"
    "It needs " KSTRLHOP_HELP_SCREEN " of at least 80 x 24 and takes no other arguments.\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    KSTRLHOP_HELP_MORE
    "Report faults at <" KSTRLHOP_BUG_URL ">\n";

constexpr std::string_view licence_lines =
    "Copyright (C) 2026 kstrlhop developers\n"
    "License GPL-2.0-or-later <https://gnu.org/licenses/old-licenses/gpl-2.0.html>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace

// The first argument recognised decides: `-V --help` gives the version. Only whole words match, so
// `-hV` is passed over like any unknown argument. The program's own name must be cut off by the
// caller, as main does with subspan.
std::optional<std::string> option_answer(std::span<char* const> arguments) {
    for (const char* argument : arguments) {
        const std::string_view option = argument;
        if (option == "--help" || option == "-h") return std::string(help_text);
        if (option == "--version" || option == "-V") return version_text("kstrlhop");
    }
    // No answer tells main to go on and start the launcher.
    return std::nullopt;
}

std::string version_text(std::string_view program_name) {
    std::string text(program_name);
    text += " " KSTRLHOP_VERSION "\n";
    text += licence_lines;
    return text;
}

bool print_answer(std::string_view answer) {
    const bool written = std::fwrite(answer.data(), 1, answer.size(), stdout) == answer.size();
    // fwrite may only have filled the buffer, so a full disk can show first at the flush. The
    // flush stands before `&&` so that it runs even after a short write.
    return std::fflush(stdout) == 0 && written;
}

}  // namespace kstrlhop
