// The road to a game started at a chosen episode, level and skill,
// perhaps recording a demo, perhaps over a serial link.

#include <string>

#include "launcher/launcher.h"
#include "names/nearest_index.h"

namespace kstrlhop {

namespace {

// The key taken as a decimal number, to the nearest integer. Only "1" to
// "9" get here.
std::size_t digit_value(const std::string& key) { return nearest_index(std::stod(key)); }

}  // namespace

void Launcher::warp_dialogue() {
    const NameTables& names = state_.names;

    inline_text("Type in episode #[1-3]=");
    state_.episode_key = key_in_range("1", "3");
    check();
    console_.print_zoned(state_.episode_key);
    line(names.episode_names[digit_value(state_.episode_key)]);

    inline_text("Type in level #[1-9]=");
    state_.level_key = key_in_range("1", "9");
    check();
    console_.print_zoned(state_.level_key);
    line(names.level_names[digit_value(state_.episode_key)][digit_value(state_.level_key)]);

    inline_text("Type in skill #[1-5]=");
    state_.skill_key = key_in_range("1", "5");
    check();
    console_.print_zoned(state_.skill_key);
    line(names.skill_names[digit_value(state_.skill_key)]);

    set(state_.command_line, "doom -devparm -wart " + state_.episode_key + " " + state_.level_key + " -skill " +
                                 state_.skill_key);

    line("Do you wish to record?");
    line("Type in demo name or just [ENTER] for NO record");
    set(state_.demo_name, console_.read_field("Demo name:"));
    if (test(!state_.demo_name.empty())) set(state_.command_line, state_.command_line + " -record " + state_.demo_name);

    inline_text("Are you play a serial linked game [Y-N]:");
    set(state_.answer_key, key_wait());
    if (test(state_.answer_key == "Y" || state_.answer_key == "y")) {
        set(state_.warp_line, state_.command_line);
        line("YES");
        serial_dialogue();
    }
    line("NO");
    confirm_and_launch();
}

}  // namespace kstrlhop
