// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "script.h"

namespace bench {

namespace {

constexpr std::string_view question = "Do you wish to play a demo [Y-N]:";
// The reference launches on Enter; a field's Enter becomes this key.
constexpr char stand_in_for_enter = '.';

// The reference has one kind of key wait, the question: its idle figures
// are taken there only.
Step echoed(const Step& step) {
    std::string key = step.key == "\r" ? std::string(1, stand_in_for_enter) : step.key;
    Step echo{key, step.kind, ending_with(key), "the echo of " + key};
    if (step.idle_before == IdleSpot::question) echo.idle_before = IdleSpot::question;
    return echo;
}

Step launch() { return Step{"\r", KeyKind::unmeasured, ending_with(std::string(question)), "the question again"}; }

// Every step as an echoed key, but the last, which launches.
std::vector<Step> echoed_road(const std::vector<Step>& road) {
    std::vector<Step> steps;
    for (std::size_t i = 0; i + 1 < road.size(); ++i) steps.push_back(echoed(road[i]));
    steps.push_back(launch());
    return steps;
}

}  // namespace

Script reference_script(const Script& launcher) {
    Script script;
    script.program_name = "reference";
    script.first_screen = ending_with(std::string(question));
    script.farewell_key = launcher.farewell_key;
    script.measured = echoed_road(launcher.measured);
    script.measured_launch = "interpreter|-c|doom";
    script.pass = echoed_road(launcher.pass);
    script.pass_launch = "interpreter|-c|doom";
    return script;
}

}  // namespace bench
