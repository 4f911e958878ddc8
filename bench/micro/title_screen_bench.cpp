// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// One pass up to its first key wait: hotkeys armed, the name tables
// loaded, the title screen drawn, on an in-memory display that only counts,
// with a keyboard that is already gone, so the pass ends at the demo
// question. The name tables alone, beside it, show their share.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "console/command.h"
#include "console/console.h"
#include "console/ending.h"
#include "launcher/launcher.h"
#include "names/name_data.h"

namespace {

using namespace kstrlhop;

class CountingDisplay final : public Display {
public:
    void clear(Colors) override { ++operations; }
    void put(Position, std::string_view text, Colors) override {
        ++operations;
        characters += text.size();
    }
    void scroll_up(Colors) override { ++operations; }
    void show_cursor(Position) override {}
    void hide_cursor() override {}
    void rest_cursor(Position) override {}
    void bell() override { ++operations; }
    void flush() override {}

    std::size_t operations = 0;
    std::size_t characters = 0;
};

class GoneKeyboard final : public Keyboard {
public:
    std::optional<KeyPress> take() override { return std::nullopt; }
    bool closed() const override { return true; }
    void discard() override {}
    void wait() override {}
};

class NoHost final : public CommandHost {
public:
    std::vector<std::string> environment() const override { return {}; }
    EnvironmentNames environment_names() const override { return EnvironmentNames::exact; }
    std::string default_interpreter() const override { return "/bin/sh"; }
    CommandOutcome run(const std::string&, const std::string&, Position) override { return {}; }
};

void pass_to_demo_question(benchmark::State& state) {
    CountingDisplay display;
    GoneKeyboard keyboard;
    NoHost host;
    Hotkeys hotkeys;
    Console console(display, keyboard);
    console.set_trap(&hotkeys);
    for (auto _ : state) {
        // A pass that ended at a gone keyboard leaves its state behind (the
        // program ends there): each pass starts from a fresh launcher.
        Launcher launcher(console, host, hotkeys);
        try {
            launcher.main_pass();
        } catch (const InputGone&) {
        }
    }
    const std::size_t passes = std::max<std::size_t>(1, static_cast<std::size_t>(state.iterations()));
    state.SetLabel(std::to_string(display.operations / passes) + " display operations, " +
                   std::to_string(display.characters / passes) + " characters");
}
BENCHMARK(pass_to_demo_question);

void load_name_tables(benchmark::State& state) {
    for (auto _ : state) {
        NameTables tables;
        DataReader reader;
        load_names(tables, reader);
        benchmark::DoNotOptimize(tables.level_names[3][9].data());
    }
}
BENCHMARK(load_name_tables);

}  // namespace
