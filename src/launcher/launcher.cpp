// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// One pass: the title screen and the demo question, and the confirmation
// and launch that every dialogue ends in.

#include "launcher/launcher.h"

#include "console/ending.h"

namespace kstrlhop {

namespace {

// A pass only runs forward: main_pass() loads the names, arms the hotkeys, shows the title and
// branches on one key into a dialogue. launch_command() runs whatever state_.command_line holds,
// so it must be filled beforehand. Control leaves a pass by an exception, not by a return.
constexpr std::string_view banner = "                           Kestrelhopperdeluxe v1.2                            ";
static_assert(banner.size() == 79);

constexpr char enter_key = 13;

}  // namespace

Launcher::Launcher(Console& console, CommandHost& host, Hotkeys& hotkeys)
    : console_(console), host_(host), hotkeys_(hotkeys) {}

void Launcher::main_pass() {
    reset_hotkeys();
    load_names(state_.names, state_.reader);
    arm_hotkeys();
    show_title();

    set_variable(state_.answer_key, key_wait());
    if (test_condition(state_.answer_key == "Y" || state_.answer_key == "y")) {
        print_line("YES");
        // Does not come back, so the lines below serve the other answers: every key but Y or y
        // counts as no.
        demo_dialogue();
    }
    print_line("NO");
    warp_dialogue();
}

void Launcher::arm_hotkeys() {
    // Both keys are armed before either is bound, so an F10 pressed in between stays pending and
    // is queued at its own binding.
    arm_hotkey(Hotkey::f1);
    arm_hotkey(Hotkey::f10);
    bind_hotkey(Hotkey::f1, [this] { quick_start(); });
    bind_hotkey(Hotkey::f10, [this] { farewell(); });
}

void Launcher::show_title() {
    clear_screen();
    set_colors(14, 1);
    print_line(banner);
    set_colors(7, 0);
    print_line("Program by: Zylfen software");
    print_line("");
    print_line("[F1]..Play DOOM from start      [F10]..Return to DOS");
    print_inline("Do you wish to play a demo [Y-N]:");
}

void Launcher::confirm_and_launch() {
    print_line("");
    print_line("[ENTER] ot start or [C] to change info:");
    // Neither reset_state() nor launch_command() returns; any key but C, c or Enter just leads to
    // the next wait.
    for (;;) {
        set_variable(state_.answer_key, key_wait());
        if (test_condition(state_.answer_key == "C" || state_.answer_key == "c")) reset_state();
        if (test_condition(state_.answer_key == std::string(1, enter_key))) launch_command();
    }
}

void Launcher::launch_command() {
    clear_screen();
    run_command(state_.command_line);
    reset_state();
}

void Launcher::reset_state() {
    // The names and their reader are replaced too, so main_pass() loads them anew.
    state_ = PassState{};
    reset_hotkeys();
    throw PassOver{};
}

VersionVerdict check_version(int major, int minor) {
    if (major < 2) return VersionVerdict::too_old_silently;
    // The minor number is compared as a whole number: 2.9 is too old, 2.10 goes on.
    if (major == 2 && minor < 10) return VersionVerdict::too_old_with_message;
    return VersionVerdict::go_on;
}

}  // namespace kstrlhop
