#pragma once
// An in-memory screen and a scripted keyboard, so that the console services
// and the dialogues run without a terminal.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/command.h"
#include "console/display.h"
#include "console/keyboard.h"
#include <deque>

namespace kstrlhop::testing {

struct Cell {
    char ch = ' ';
    Colors colors;
};

class MemoryDisplay final : public Display {
public:
    MemoryDisplay() { clear(Colors{}); }

    void clear(Colors colors) override {
        step();
        for (auto& row : cells_) row.fill(Cell{' ', colors});
    }
    void put(Position at, std::string_view text, Colors colors) override {
        step();
        for (std::size_t i = 0; i < text.size(); ++i) {
            cell_at(at.row, at.column + static_cast<int>(i)) = Cell{text[i], colors};
        }
    }
    void scroll_up(Colors colors) override {
        step();
        for (int row = 1; row < scroll_rows; ++row) cells_[static_cast<std::size_t>(row - 1)] = cells_[static_cast<std::size_t>(row)];
        cells_[scroll_rows - 1].fill(Cell{' ', colors});
        ++scrolls;
    }
    void show_cursor(Position at) override { cursor = at; }
    void hide_cursor() override { cursor.reset(); }
    void rest_cursor(Position at) override { resting = at; }
    void bell() override {
        step();
        ++bells;
    }
    void flush() override {}

    // The row's text, trailing blanks trimmed.
    std::string row(int r) const {
        std::string text;
        for (const Cell& c : cells_[static_cast<std::size_t>(r - 1)]) text += c.ch;
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> all;
        for (int r = 1; r <= screen_rows; ++r) all.push_back(row(r));
        return all;
    }
    const Cell& cell(int r, int c) const { return cells_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]; }

    // Runs `action` inside the next screen operation, as a key pressed in
    // the middle of a step would.
    void during_next_operation(std::function<void()> action) { during_ = std::move(action); }

    int bells = 0;
    int scrolls = 0;
    std::optional<Position> cursor;
    Position resting;

private:
    Cell& cell_at(int r, int c) { return cells_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]; }
    void step() {
        if (during_) std::exchange(during_, nullptr)();
    }

    std::array<std::array<Cell, screen_columns>, screen_rows> cells_;
    std::function<void()> during_;
};

// Keys pressed one at a time, each when the dialogue waits (or when a test
// presses one in the middle of a step), through the trap like real presses.
class ScriptedKeyboard final : public Keyboard {
public:
    void set_trap(KeyTrap* trap) { trap_ = trap; }
    // Adds presses to the script.
    void script(const KeyPress& press) { script_.push_back(press); }
    // A press at this very moment.
    void press(const KeyPress& press) {
        if (trap_ == nullptr || !trap_->intercept(press)) queue_.push_back(press);
    }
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
        const KeyPress next = script_.front();
        script_.pop_front();
        press(next);
    }

    int waits = 0;

private:
    KeyTrap* trap_ = nullptr;
    std::deque<KeyPress> script_;
    std::deque<KeyPress> queue_;
    bool used_up_ = false;
};

// Records every command instead of running it.
class RecordingHost final : public CommandHost {
public:
    std::vector<std::string> environment() const override { return env; }
    EnvironmentNames environment_names() const override { return names; }
    std::string default_interpreter() const override { return names == EnvironmentNames::exact ? "/bin/sh" : "cmd.exe"; }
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
