// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "script.h"

namespace bench {

namespace {

// Builds the launcher's script as a list of steps, each pairing a key with the output that ends
// the wait for it. The measured walk adds refused keys and a long name, while the plain pass goes
// straight through with a short one. Both finish with the Enter that brings back the title screen,
// so another walk can start from there. Question texts are matched letter by letter, odd spellings
// included.
constexpr std::string_view title_question = "Do you wish to play a demo [Y-N]:";
constexpr std::string_view f10 = "\x1b[21~";
constexpr std::string_view enter = "\r";
// Keys the episode question refuses (anything but 1 to 3).
constexpr std::string_view refused_keys = "0456789abcdefghijklmnopqrstuvwxz";
constexpr int refused_per_pass = 50;
constexpr std::string_view measured_name = "ABCDEFGHIJKLMNOPQRST";
constexpr std::string_view pass_name = "BENCH";
constexpr std::string_view warp_line = "interpreter|-c|doom -devparm -wart 1 1 -skill 3 -record ";

// The question fills 33 columns from the start of row 5, so the cursor rests in column 34.
Expect title_screen() { return ending_with(std::string(title_question), {}, Cell{5, 34}); }

Step accepted(std::string key, std::vector<std::string> shows, std::string next) {
    // Copied before next is moved into the expectation below; read afterwards, it could be empty.
    std::string label = "\"" + next + "\"";
    return Step{std::move(key), KeyKind::accepted, ending_with(std::move(next), std::move(shows)), std::move(label)};
}

// A refused key leaves the question open, so the next step answers the same one.
Step refused(char key) { return Step{std::string(1, key), KeyKind::refused, bell_rung(), "the bell"}; }

Step launch() { return Step{std::string(enter), KeyKind::unmeasured, title_screen(), "a fresh title screen"}; }

// The warp road up to the demo name field: episode 1, level 1, skill 3.
std::vector<Step> to_episode() { return {accepted("n", {"NO"}, "Type in episode #[1-3]=")}; }

// Each step waits for the question that the following key answers, so the order is fixed.
std::vector<Step> to_demo_name() {
    return {
        accepted("1", {"1", "KNEE DEEP IN THE DEAD"}, "Type in level #[1-9]="),
        accepted("1", {"HANGER"}, "Type in skill #[1-5]="),
        accepted("3", {"HURT ME PLENTY"}, "Demo name:? "),
    };
}

// Enter ends the name, "n" answers the serial question, Enter launches.
std::vector<Step> to_launch() {
    return {
        accepted(std::string(enter), {}, "Are you play a serial linked game [Y-N]:"),
        accepted("n", {"NO"}, "[ENTER] ot start or [C] to change info:"),
        launch(),
    };
}

void append(std::vector<Step>& into, const std::vector<Step>& steps) {
    into.insert(into.end(), steps.begin(), steps.end());
}

std::vector<Step> typing(std::string_view name) {
    std::vector<Step> steps;
    for (char c : name) steps.push_back(typed_key(c));
    return steps;
}

}  // namespace

// Only the end of the visible output since the key press is compared, so a redraw before the echo
// does no harm.
Step typed_key(char key) {
    const std::string echo(1, key);
    return Step{echo, KeyKind::typed, ending_with(echo), "the echo of " + echo};
}

std::string_view measured_demo_name() { return measured_name; }

Script launcher_script() {
    Script script;
    script.program_name = "kstrlhop";
    script.first_screen = title_screen();
    script.farewell_key = f10;

    append(script.measured, to_episode());
    // The first step's key answers the title question, so this idle spot comes before the walk
    // begins.
    script.measured.front().idle_before = IdleSpot::question;
    for (int i = 0; i < refused_per_pass; ++i) {
        // The 32 keys wrap around: press 33 is '0' again and the 50th is 'k'.
        script.measured.push_back(refused(refused_keys[static_cast<std::size_t>(i) % refused_keys.size()]));
    }
    append(script.measured, to_demo_name());
    std::vector<Step> name = typing(measured_name);
    // Set before append, which copies the steps; a later change to name would not reach the
    // script.
    name.front().idle_before = IdleSpot::field;
    append(script.measured, name);
    append(script.measured, to_launch());
    // The typed name completes the expected log line, directly behind the trailing space of
    // warp_line.
    script.measured_launch = std::string(warp_line) + std::string(measured_name);

    append(script.pass, to_episode());
    append(script.pass, to_demo_name());
    append(script.pass, typing(pass_name));
    append(script.pass, to_launch());
    script.pass_launch = std::string(warp_line) + std::string(pass_name);
    return script;
}

}  // namespace bench
