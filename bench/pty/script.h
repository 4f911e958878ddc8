// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// What the benchmark types at a program and what each key must bring back:
// the same road for the launcher and for the reference prompt.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer.h"

namespace bench {

// How a key's answer is counted among the key-to-echo figures.
enum class KeyKind {
    refused,     // answered by the bell
    accepted,    // answered by its echo and a name or the next question
    typed,       // a character of a typed field, answered by its echo
    unmeasured,  // a launch: counted in the whole pass only
};

// The key waits the idle figures are taken at.
enum class IdleSpot { question, field };

struct Step {
    Step(std::string pressed, KeyKind counted_as, Expect answered_by, std::string answer_label)
        : key(std::move(pressed)), kind(counted_as), answer(std::move(answered_by)), label(std::move(answer_label)) {}

    std::string key;
    KeyKind kind = KeyKind::accepted;
    Expect answer;
    std::string label;  // what the answer is, for a report of a miss
    // Before the key, nothing is typed for the idle time: the program,
    // waiting here, must sleep.
    std::optional<IdleSpot> idle_before;
};

struct Script {
    std::string program_name;
    Expect first_screen;
    // From the first screen back to a fresh one, every key measured alone.
    std::vector<Step> measured;
    std::string measured_launch;  // what the interpreter logs for it; empty: nothing is launched
    // From the first screen back to a fresh one, each key typed as soon as
    // the answer to the one before it is complete.
    std::vector<Step> pass;
    std::string pass_launch;
    std::string farewell_key;
};

// A character typed into a field, answered by its echo.
Step typed_key(char key);
// The demo name a measured pass of the launcher types.
std::string_view measured_demo_name();

// The launcher's warp road: refused and accepted keys, a typed demo name,
// idle waits at the demo question and in the "Demo name:" field.
Script launcher_script();
// The same keys at the reference prompt, each answered by its echo, with
// every Enter but the launching one replaced by a plain key.
Script reference_script(const Script& launcher);
// A peer that asks for a line of text in a box ("dialog --inputbox",
// "whiptail --inputbox"), measured as the launcher's "Demo name:" field
// is: its first screen is complete once it shows `prompt` and its Cancel
// button and then falls quiet, as the launcher's title screen must; every
// measured pass types the launcher's demo name into the box, each character
// answered by its echo, after an idle wait; nothing is launched; Enter (OK)
// ends it.
Script peer_script(std::string name, std::string prompt);

}  // namespace bench
