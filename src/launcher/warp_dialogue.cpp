// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The road to a game started at a chosen episode, level and skill,
// perhaps recording a demo, perhaps over a serial link.

#include <cstddef>
#include <string>

#include "launcher/launcher.h"

namespace kstrlhop {

namespace {

// The key taken as a decimal number. Only the one-character keys "1" to
// "9" get here: the prompts accept no other.
std::size_t digit_value(const std::string& key) { return static_cast<std::size_t>(key.front() - '0'); }

}  // namespace

void Launcher::warp_dialogue() {
    const NameTables& names = state_.names;

    key_prompt("Type in episode #[1-3]=", state_.episode_key, "1", "3", names.episode_names);
    key_prompt("Type in level #[1-9]=", state_.level_key, "1", "9", names.level_names[digit_value(state_.episode_key)]);
    key_prompt("Type in skill #[1-5]=", state_.skill_key, "1", "5", names.skill_names);

    set_variable(state_.command_line,
                 "doom -devparm -wart " + state_.episode_key + " " + state_.level_key + " -skill " + state_.skill_key);

    print_line("Do you wish to record?");
    print_line("Type in demo name or just [ENTER] for NO record");
    read_field_into(state_.demo_name, "Demo name:");
    if (test_condition(!state_.demo_name.empty())) {
        set_variable(state_.command_line, state_.command_line + " -record " + state_.demo_name);
    }

    print_inline("Are you play a serial linked game [Y-N]:");
    set_variable(state_.answer_key, key_wait());
    if (test_condition(state_.answer_key == "Y" || state_.answer_key == "y")) {
        set_variable(state_.warp_line, state_.command_line);
        print_line("YES");
        serial_dialogue();
    }
    print_line("NO");
    confirm_and_launch();
}

void Launcher::key_prompt(std::string_view prompt, std::string& key, std::string_view low, std::string_view high,
                          std::span<const std::string> names) {
    print_inline(prompt);
    set_variable(key, key_in_range(low, high));
    echo_with_name(key, names[digit_value(key)]);
}

}  // namespace kstrlhop
