// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The launcher's dialogue: passes of title screen, questions, confirmation
// and launch, with F1 and F10 taken between every two steps.

#include <span>
#include <string>
#include <string_view>

#include "console/command.h"
#include "console/console.h"
#include "launcher/hotkeys.h"
#include "launcher/pass_state.h"

namespace kstrlhop {

class Launcher {
public:
    Launcher(Console& console, CommandHost& host, Hotkeys& hotkeys);

    // One pass, from the reset of the hotkeys to the launch or the change of
    // mind. It always ends by throwing: PassOver when the next pass is due,
    // or one of the program's endings.
    [[noreturn]] void main_pass();

    const PassState& state() const { return state_; }

private:
    // Steps (steps.cpp). Each is one console operation, one change of a
    // dialogue variable or one test, and the hotkey check behind it, which
    // may enter a handler that never comes back.
    // The keyboard is read first, so that a press made during the step
    // just done is seen at once.
    void check() {
        console_.take_in_keys();
        hotkeys_.check();
    }
    void clear_screen();
    void set_colors(int foreground, int background);
    void move_cursor(int row, int column);
    void print_line(std::string_view text);
    void print_inline(std::string_view text);
    // An accepted key in its print zone and its name behind it: one step,
    // with no check between the two.
    void echo_with_name(std::string_view key, std::string_view name);
    void beep();
    // read_field with the prompt; the typed text goes into `variable`.
    void read_field_into(std::string& variable, std::string_view prompt);
    void run_command(const std::string& command);
    void set_variable(std::string& variable, std::string value);
    // The test of a step; the branch taken on its result follows the check.
    bool test_condition(bool condition);

    // Waits for a key, checking before and after every poll.
    std::string key_wait();
    // Waits until a key between `low` and `high` (text order) comes;
    // every other key rings the bell.
    std::string key_in_range(std::string_view low, std::string_view high);

    void reset_hotkeys() { hotkeys_.reset(); }
    // A hotkey trapped, then bound: each its own step, so that a press
    // made once the key is armed is taken as soon as its handler is bound.
    void arm_hotkey(Hotkey key);
    void bind_hotkey(Hotkey key, Hotkeys::Handler handler);
    void arm_hotkeys();
    void show_title();
    [[noreturn]] void warp_dialogue();
    // One of the warp dialogue's three questions: the prompt, a key between
    // `low` and `high` stored in `key`, and its echo with its entry in
    // `names` (indexed by the key's digit).
    void key_prompt(std::string_view prompt, std::string& key, std::string_view low, std::string_view high,
                    std::span<const std::string> names);
    [[noreturn]] void serial_dialogue();
    [[noreturn]] void demo_dialogue();
    [[noreturn]] void confirm_and_launch();
    [[noreturn]] void launch_command();
    [[noreturn]] void quick_start();
    [[noreturn]] void farewell();
    // Empties the pass state and the hotkeys; the pass is over.
    [[noreturn]] void reset_state();

    Console& console_;
    CommandHost& host_;
    Hotkeys& hotkeys_;
    PassState state_;
};

// The version check before the first pass.
enum class VersionVerdict { go_on, too_old_with_message, too_old_silently };
VersionVerdict check_version(int major, int minor);

}  // namespace kstrlhop
