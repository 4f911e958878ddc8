// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The steps the dialogues are written in: each does one thing and then
// checks for F1 and F10, so that a dialogue is its list of steps and the
// checks come with them.

#include "launcher/launcher.h"

#include <utility>

namespace kstrlhop {

void Launcher::clear_screen() {
    console_.clear_screen();
    check();
}

void Launcher::set_colors(int foreground, int background) {
    console_.set_colors(foreground, background);
    check();
}

void Launcher::move_cursor(int row, int column) {
    console_.move_cursor(row, column);
    check();
}

void Launcher::print_line(std::string_view text) {
    console_.print_line(text);
    check();
}

void Launcher::print_inline(std::string_view text) {
    console_.print_inline(text);
    check();
}

void Launcher::echo_with_name(std::string_view key, std::string_view name) {
    console_.print_zoned(key);
    console_.print_line(name);
    check();
}

void Launcher::beep() {
    console_.beep();
    check();
}

void Launcher::read_field_into(std::string& variable, std::string_view prompt) {
    variable = console_.read_field(prompt);
    check();
}

void Launcher::run_command(const std::string& command) {
    kstrlhop::run_command(console_, host_, command);
    check();
}

void Launcher::set_variable(std::string& variable, std::string value) {
    variable = std::move(value);
    check();
}

void Launcher::arm_hotkey(Hotkey key) {
    hotkeys_.arm(key);
    check();
}

void Launcher::bind_hotkey(Hotkey key, Hotkeys::Handler handler) {
    hotkeys_.bind(key, std::move(handler));
    check();
}

bool Launcher::test_condition(bool condition) {
    check();
    return condition;
}

std::string Launcher::key_wait() {
    for (;;) {
        check();
        std::string key = console_.poll_key();
        check();
        if (!key.empty()) return key;
        console_.wait_for_key();
    }
}

std::string Launcher::key_in_range(std::string_view low, std::string_view high) {
    for (;;) {
        std::string key = key_wait();
        if (test_condition(key >= low && key <= high)) return key;
        beep();
    }
}

}  // namespace kstrlhop
