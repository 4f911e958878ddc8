// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// kstrlhop: the launcher on the platform the build chose, the Linux
// terminal or the Windows console (the build links the one platform folder
// that implements platform/platform.h). This file knows neither: it
// answers the options, checks the version, opens the platform and runs the
// passes to the program's end.

#include <cstdio>
#include <memory>
#include <new>
#include <span>

#include "launcher/hotkeys.h"
#include "launcher/launcher.h"
#include "launcher/main_loop.h"
#include "launcher/program_options.h"
#include "platform/platform.h"
#include "platform/start_error.h"

using namespace kstrlhop;

int main(int argc, char** argv) {
    // --help and --version are answered before anything else, the terminal
    // untouched; other arguments are ignored.
    // (A program started with no argv[0] at all has argc 0.)
    const std::span<char* const> arguments(argv, static_cast<std::size_t>(argc));
    if (const auto answer = option_answer(arguments.subspan(argc > 0 ? 1 : 0))) {
        return print_answer(*answer) ? program_status::ended_well : program_status::failed;
    }

    const auto [major, minor] = system_version();
    switch (check_version(major, minor)) {
        case VersionVerdict::go_on: break;
        case VersionVerdict::too_old_with_message:
            std::puts("Requires DOS 2.10 or later");
            return program_status::ended_well;
        case VersionVerdict::too_old_silently: return program_status::ended_well;
    }

    Hotkeys hotkeys;
    std::unique_ptr<Platform> platform;
    try {
        platform = std::make_unique<Platform>(hotkeys);
    } catch (const StartError& error) {
        std::fprintf(stderr, "%s\n", error.message.c_str());
        return program_status::could_not_start;
    } catch (const std::bad_alloc&) {
        std::fputs("kstrlhop: no memory left to start\n", stderr);
        return program_status::could_not_start;
    }
    Launcher launcher(platform->console(), platform->command_host(), hotkeys);

    platform->start();
    const int status = run_until_the_end(launcher, hotkeys, platform->console(), platform->standard_output());
    platform->finish();
    return status;
}
