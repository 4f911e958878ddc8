// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// An in-memory screen and a scripted keyboard, so that the console services
// and the dialogues run without a terminal.

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/command.h"
#include "console/display.h"
#include "console/keyboard.h"

namespace kstrlhop::testing {

struct Cell {
    char ch = ' ';
    Colors colors;
};

// The screen as 80 x 25 cells. A write or a cursor place off the screen
// breaks the Display contract: it fails the test and changes nothing.
class MemoryDisplay final : public Display {
public:
    MemoryDisplay() { clear(Colors{}); }

    void clear(Colors colors) override {
        step([&] { return "clear " + shown(colors); });
        for (auto& row : cells_) row.fill(Cell{' ', colors});
    }
    void put(Position at, std::string_view text, Colors colors) override {
        step([&] {
            return "put " + std::to_string(at.row) + "," + std::to_string(at.column) + " " + std::string(text);
        });
        if (!fits(at, text.size())) return;
        for (std::size_t i = 0; i < text.size(); ++i) {
            cell_at(at.row, at.column + static_cast<int>(i)) = Cell{text[i], colors};
        }
    }
    void scroll_up(Colors colors) override {
        step([] { return std::string("scroll"); });
        for (int row = 1; row < scroll_rows; ++row)
            cells_[static_cast<std::size_t>(row - 1)] = cells_[static_cast<std::size_t>(row)];
        cells_[scroll_rows - 1].fill(Cell{' ', colors});
        ++scrolls;
    }
    void show_cursor(Position at) override {
        if (on_screen(at, "show_cursor")) cursor = at;
    }
    void hide_cursor() override { cursor.reset(); }
    void rest_cursor(Position at) override {
        if (on_screen(at, "rest_cursor")) resting = at;
    }
    void bell() override {
        step([] { return std::string("bell"); });
        ++bells;
    }
    void flush() override {}

    // The row's text, trailing blanks trimmed.
    std::string row(int r) const {
        std::string text;
        for (const Cell& c : cells_.at(static_cast<std::size_t>(r - 1))) text += c.ch;
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> all;
        for (int r = 1; r <= screen_rows; ++r) all.push_back(row(r));
        return all;
    }
    const Cell& cell(int r, int c) const {
        return cells_.at(static_cast<std::size_t>(r - 1)).at(static_cast<std::size_t>(c - 1));
    }

    // Runs `action` inside the next screen operation, as a key pressed in
    // the middle of a step would.
    void during_next_operation(std::function<void()> action) { during_ = std::move(action); }
    // Called inside every screen operation with what it does: "clear 7/0"
    // (foreground/background), "put 6,1 text" (row,column), "scroll",
    // "bell".
    std::function<void(const std::string& operation)> on_operation;

    int bells = 0;
    int scrolls = 0;
    std::optional<Position> cursor;
    Position resting;

private:
    Cell& cell_at(int r, int c) { return cells_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]; }

    // A put starts on the screen and ends within its row.
    static bool fits(Position at, std::size_t length) {
        const bool fits = at.row >= 1 && at.row <= screen_rows && at.column >= 1 &&
                          at.column - 1 + static_cast<long>(length) <= screen_columns;
        if (!fits)
            ADD_FAILURE() << "put of " << length << " characters at row " << at.row << ", column " << at.column
                          << " leaves the 80 x 25 screen";
        return fits;
    }
    // A cursor place is a cell, or column 81 behind a filled row.
    static bool on_screen(Position at, const char* operation) {
        const bool on = at.row >= 1 && at.row <= screen_rows && at.column >= 1 && at.column <= screen_columns + 1;
        if (!on)
            ADD_FAILURE() << operation << " at row " << at.row << ", column " << at.column
                          << " is off the 80 x 25 screen";
        return on;
    }
    template <class Describe>
    void step(Describe describe) {
        if (during_) std::exchange(during_, nullptr)();
        if (on_operation) on_operation(describe());
    }
    static std::string shown(Colors colors) {
        return std::to_string(colors.foreground) + "/" + std::to_string(colors.background);
    }

    std::array<std::array<Cell, screen_columns>, screen_rows> cells_;
    std::function<void()> during_;
};

// The presses that typing `text` makes, one character each.
inline std::vector<KeyPress> typed(std::string_view text) {
    std::vector<KeyPress> presses;
    for (char c : text) presses.push_back(character(static_cast<unsigned char>(c)));
    return presses;
}

// Keys pressed one at a time, each when the dialogue waits (or when a test
// presses one in the middle of a step), through the trap like real presses.
class ScriptedKeyboard final : public Keyboard {
public:
    void set_trap(KeyTrap* trap) { trap_ = trap; }
    // Adds a press to the script: the next wait makes it.
    void script(const KeyPress& press) { script_.push_back({press}); }
    // Presses that all come while the dialogue sleeps in one wait.
    void script_together(std::vector<KeyPress> presses) { script_.push_back(std::move(presses)); }
    // A press at this very moment.
    void press(const KeyPress& press) {
        if (trap_ == nullptr || !trap_->intercept(press)) queue_.push_back(press);
    }
    // Every scripted press has been made.
    bool script_done() const { return script_.empty(); }
    // A key typed while a command ran: queued, never trapped.
    void typed_ahead(const KeyPress& press) { queue_.push_back(press); }

    std::optional<KeyPress> take() override {
        if (queue_.empty()) return std::nullopt;
        KeyPress p = queue_.front();
        queue_.pop_front();
        return p;
    }
    bool closed() const override { return used_up_ && queue_.empty(); }
    void discard() override { queue_.clear(); }
    void wait() override {
        ++waits;
        if (script_.empty()) {
            used_up_ = true;
            return;
        }
        const std::vector<KeyPress> next = std::move(script_.front());
        script_.pop_front();
        for (const KeyPress& p : next) press(p);
    }

    int waits = 0;

private:
    KeyTrap* trap_ = nullptr;
    std::deque<std::vector<KeyPress>> script_;
    std::deque<KeyPress> queue_;
    bool used_up_ = false;
};

// Records every command instead of running it.
class RecordingHost final : public CommandHost {
public:
    std::vector<std::string> environment() const override { return env; }
    EnvironmentNames environment_names() const override { return names; }
    std::string default_interpreter() const override {
        return names == EnvironmentNames::exact ? "/bin/sh" : "cmd.exe";
    }
    CommandOutcome run(const std::string& interpreter, const std::string& line, Position cursor) override {
        runs.push_back({interpreter, line});
        if (while_running) while_running();
        if (start != CommandStart::ran) return CommandOutcome{start, std::nullopt};
        return CommandOutcome{CommandStart::ran, leaves_cursor ? leaves_cursor : std::optional<Position>(cursor)};
    }

    std::vector<std::string> env;
    EnvironmentNames names = EnvironmentNames::exact;
    std::vector<std::pair<std::string, std::string>> runs;
    CommandStart start = CommandStart::ran;
    std::optional<Position> leaves_cursor;
    std::function<void()> while_running;
};

}  // namespace kstrlhop::testing
