// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "contenders.h"

#include <algorithm>

namespace bench {

namespace {

constexpr std::string_view title_question = "Do you wish to play a demo [Y-N]:";
// What xterm-256color's terminfo says F1 and F10 send.
constexpr std::string_view f1 = "\x1bOP";
// F10 in the "Demo name:" field takes effect once the line is ended: Enter
// follows it.
constexpr std::string_view f10 = "\x1b[21~";
constexpr std::string_view f10_and_enter = "\x1b[21~\r";
constexpr std::string_view enter = "\r";

// The cursor stands right behind `text`, which is all its row holds
// (trailing blanks included).
ScreenTest cursor_behind(std::string text) {
    return [text = std::move(text)](const support::EmulatedScreen& screen) {
        const support::Position at = screen.cursor();
        const std::string_view shown = std::string_view(text).substr(0, text.find_last_not_of(' ') + 1);
        return screen.row(at.row) == shown && at.col == static_cast<int>(text.size()) + 1;
    };
}

// A box that asks for a line of text: its prompt and its Cancel button.
ScreenTest input_box(std::string prompt) {
    return [prompt = std::move(prompt)](const support::EmulatedScreen& screen) {
        const std::vector<std::string> rows = screen.rows();
        const auto shows = [&rows](std::string_view text) {
            return std::any_of(rows.begin(), rows.end(),
                               [text](const std::string& row) { return row.find(text) != std::string::npos; });
        };
        return shows(prompt) && shows("Cancel");
    };
}

Contender launcher(const std::string& program) {
    // The warp road to the "Demo name:" field: NO, episode 1, level 1, skill 3.
    return Contender{.name = "kstrlhop",
                     .command = {program},
                     .first_screen = cursor_behind(std::string(title_question)),
                     .to_field = "n113",
                     .in_field = cursor_behind("Demo name:? "),
                     .command_key = std::string(f1),
                     .question = std::string(title_question),
                     .farewell_key = std::string(f10_and_enter),
                     .role = Role::launcher};
}

// The two C prompts: their question is their field, F10 ends them.
Contender prompt(std::string name, const std::string& program, std::string_view command_key) {
    const ScreenTest at_question = cursor_behind(std::string(title_question));
    return Contender{.name = std::move(name),
                     .command = {program},
                     .first_screen = at_question,
                     .in_field = at_question,
                     .command_key = std::string(command_key),
                     .question = std::string(title_question),
                     .farewell_key = std::string(f10)};
}

// dialog and whiptail asking for the demo name in a box; Enter takes its OK.
Contender peer(std::string name, const std::string& program) {
    const ScreenTest box = input_box("Demo name:");
    return Contender{.name = std::move(name),
                     .command = {program, "--inputbox", "Demo name:", "8", "60"},
                     .first_screen = box,
                     .in_field = box,
                     .farewell_key = std::string(enter),
                     .role = Role::peer};
}

}  // namespace

std::vector<Contender> contenders(const Programs& programs) {
    std::vector<Contender> all = {
        launcher(programs.launcher),
        prompt("terminfo floor", programs.terminfo_floor, f1),
        prompt("minimal prompt", programs.minimal_prompt, enter),
    };
    if (!programs.dialog.empty()) all.push_back(peer("dialog", programs.dialog));
    if (!programs.whiptail.empty()) all.push_back(peer("whiptail", programs.whiptail));
    return all;
}

}  // namespace bench
