// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The whole dialogue on the in-memory console: keys are scripted, commands
// recorded, and the run ends when the script is used up.

#include <string>
#include <vector>

#include "console/ending.h"
#include "launcher/launcher.h"
#include "launcher/main_loop.h"
#include "memory_console.h"

namespace kstrlhop::testing {

inline const KeyPress f1 = extended_key(59, 59);
inline const KeyPress f10 = extended_key(68, 68);
inline const KeyPress enter = character(13);

enum class Ending { keys_used_up, farewell, brk, failure };

class LauncherRig {
public:
    LauncherRig() {
        keyboard.set_trap(&hotkeys);
        console.set_trap(&hotkeys);
    }

    // Queues the presses; text is typed character by character.
    LauncherRig& keys(std::string_view text) {
        for (const KeyPress& press : typed(text)) keyboard.script(press);
        return *this;
    }
    LauncherRig& key(const KeyPress& press) {
        keyboard.script(press);
        return *this;
    }

    // Runs passes until the scripted keys are used up or the program ends.
    Ending run() {
        const RunEnd end = run_passes(launcher);
        passes = end.passes;
        failure = end.failure;
        switch (end.kind) {
            case RunEnd::Kind::input_gone: return Ending::keys_used_up;
            case RunEnd::Kind::farewell: return Ending::farewell;
            case RunEnd::Kind::brk: return Ending::brk;
            case RunEnd::Kind::failure: return Ending::failure;
        }
        return Ending::failure;
    }

    std::vector<std::string> lines_run() const {
        std::vector<std::string> lines;
        for (const auto& run : host.runs) lines.push_back(run.second);
        return lines;
    }

    MemoryDisplay display;
    ScriptedKeyboard keyboard;
    Hotkeys hotkeys;
    RecordingHost host;
    Console console{display, keyboard};
    Launcher launcher{console, host, hotkeys};
    int passes = 0;
    Failure failure;
};

}  // namespace kstrlhop::testing
