// The road to a game started at a chosen episode, level and skill,
// perhaps recording a demo, perhaps over a serial link.

#include <cmath>
#include <string>

#include "launcher/launcher.h"

namespace kstrlhop {

namespace {

// The key taken as a decimal number, to the nearest integer. Only "1" to
// "9" get here.
std::size_t digit_value(const std::string& key) { return static_cast<std::size_t>(std::lround(std::stod(key))); }

}  // namespace

void Launcher::warp_dialogue() {
    const NameTables& names = state_.names;

    print_inline("Type in episode #[1-3]=");
    set_variable(state_.episode_key, key_in_range("1", "3"));
    echo_with_name(state_.episode_key, names.episode_names[digit_value(state_.episode_key)]);

    print_inline("Type in level #[1-9]=");
    set_variable(state_.level_key, key_in_range("1", "9"));
    echo_with_name(state_.level_key, names.level_names[digit_value(state_.episode_key)][digit_value(state_.level_key)]);

    print_inline("Type in skill #[1-5]=");
    set_variable(state_.skill_key, key_in_range("1", "5"));
    echo_with_name(state_.skill_key, names.skill_names[digit_value(state_.skill_key)]);

    set_variable(state_.command_line, "doom -devparm -wart " + state_.episode_key + " " + state_.level_key +
                                          " -skill " + state_.skill_key);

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

}  // namespace kstrlhop
