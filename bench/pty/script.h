// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// What the benchmark types at a program and what each key must bring back:
// the same road for the launcher and for the reference prompt.

#include <optional>
#include <string>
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
    std::string measured_launch;  // what the interpreter logs for it
    // From the first screen back to a fresh one, each key typed as soon as
    // the answer to the one before it is complete.
    std::vector<Step> pass;
    std::string pass_launch;
    std::string farewell_key;
};

// The launcher's warp road: refused and accepted keys, a typed demo name,
// idle waits at the demo question and in the "Demo name:" field.
Script launcher_script();
// The same keys at the reference prompt, each answered by its echo, with
// every Enter but the launching one replaced by a plain key.
Script reference_script(const Script& launcher);

}  // namespace bench
