// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// kstrlhop.exe: the launcher in a Windows console.

#include <cstdio>
#include <span>

#include "launcher/hotkeys.h"
#include "launcher/launcher.h"
#include "launcher/main_loop.h"
#include "launcher/program_options.h"
#include "platform/windows/standard_streams.h"
#include "platform/windows/system_version.h"
#include "platform/windows/windows_platform.h"

using namespace kstrlhop;

// Turns a command line into an exit status in stages, each of which can end the program before the
// next. Option answers and the version verdict come first, then the platform is built, started,
// lent to the main loop and finished. The Hotkeys object is shared by the platform, the launcher
// and the loop, and the loop's result becomes the exit status.
int main(int argc, char** argv) {
    // --help and --version are answered before the console is touched.
    const std::span<char* const> arguments(argv, static_cast<std::size_t>(argc));
    // The program name is skipped. With argc 0 the offset stays 0, because subspan(1) on an empty
    // span is undefined.
    if (const auto answer = option_answer(arguments.subspan(argc > 0 ? 1 : 0))) {
        return print_answer(*answer) ? program_status::ended_well : program_status::failed;
    }

    const auto [major, minor] = windows::system_version();
    switch (check_version(major, minor)) {
    case VersionVerdict::go_on: break;
    case VersionVerdict::too_old_with_message: std::puts("Requires DOS 2.10 or later"); return program_status::ended_well;
    case VersionVerdict::too_old_silently: return program_status::ended_well;
    }

    // Declared before the platform that is built from it, so it is destroyed after it.
    Hotkeys hotkeys;
    std::unique_ptr<windows::WindowsPlatform> platform;
    try {
        platform = std::make_unique<windows::WindowsPlatform>(hotkeys);
    } catch (const windows::StartError& error) {
        std::fprintf(stderr, "%s\n", error.message.c_str());
        return program_status::could_not_start;
    }
    Launcher launcher(platform->console(), platform->command_host(), hotkeys);

    platform->start();
    const int status =
        run_until_the_end(launcher, hotkeys, platform->console(), platform->standard_output());
    platform->finish();
    return status;
}
