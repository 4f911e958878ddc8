// kstrlhop.exe: the launcher in a Windows console.

#include <cstdio>

#include "launcher/hotkeys.h"
#include "launcher/launcher.h"
#include "launcher/main_loop.h"
#include "platform/windows/standard_output.h"
#include "platform/windows/windows_platform.h"

using namespace kstrlhop;

int main() {
    const auto [major, minor] = windows::system_version();
    switch (check_version(major, minor)) {
    case VersionVerdict::go_on: break;
    case VersionVerdict::too_old_with_message: std::puts("Requires DOS 2.10 or later"); return program_status::ended_well;
    case VersionVerdict::too_old_silently: return program_status::ended_well;
    }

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
