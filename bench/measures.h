// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The figures taken of each program, and the runs that take them.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "contenders.h"

namespace bench {

struct Figures {
    std::vector<double> startup_ms;              // fork to the complete first screen
    std::vector<double> screen_bytes;            // the first screen's bytes
    std::map<int, std::vector<double>> echo_ms;  // key to echo, by the CPUs the run had
    std::vector<double> cycle_ms;                // command key to the fresh first screen
    std::vector<double> peak_kib;                // VmHWM
    std::vector<double> dirty_kib;               // Private_Dirty
    std::vector<double> paste_growth_kib;        // VmHWM after a paste, less before it
    std::optional<double> calls_per_cycle;       // system calls, the command's own included
    std::optional<double> calls_start_to_end;    // the same, from the start to the farewell
    std::vector<std::string> problems;           // what went other than expected: the run fails
};

struct Settings {
    int starts = 40;                      // start-up samples of each program
    int sessions = 3;                     // sessions of command cycles and of typing, each
    int cycles = 10;                      // command cycles a session
    int keys = 80;                        // keys timed in each typing session
    std::vector<int> cpus = {1, 2, 4};    // typing sessions are run on this many CPUs each
    int pasted = 300'000;                 // keys pasted at the first screen
    std::string strace;                   // "" leaves the system calls out
    std::chrono::milliseconds settle{2};  // quiet before each timed key
};

class Measures {
public:
    // Programs run with `environment`, their command interpreter logs to
    // `interpreter_log`, strace's summaries go to `workspace`.
    Measures(std::vector<std::string> environment, std::filesystem::path interpreter_log,
             std::filesystem::path workspace, const Settings& settings)
        : environment_(std::move(environment)),
          log_(std::move(interpreter_log)),
          workspace_(std::move(workspace)),
          settings_(settings) {}

    // One start to the complete first screen, and the farewell.
    void start_up(const Contender& program, Figures& figures) const;
    // Command cycles, then the memory held at the field.
    void cycles_and_memory(const Contender& program, Figures& figures) const;
    // Keys typed into the field and erased, on the CPUs this process has.
    void typing(const Contender& program, int cpus, Figures& figures) const;
    // Keys pasted at the first screen: how much more memory was held at the peak.
    void paste(const Contender& program, Figures& figures) const;
    // System calls of a start and farewell, and of each command cycle.
    void system_calls(const Contender& program, Figures& figures) const;

private:
    // Starts the program, with `in_front` (a tracer) in front of it.
    Session open(const Contender& program, std::vector<std::string> in_front = {}) const;
    // The arrival of the complete first screen.
    Clock::time_point first_screen(Session& session, const Contender& program) const;
    void reach_field(Session& session, const Contender& program) const;
    // The system calls strace counted from a start to the farewell, with
    // `cycles` command cycles between.
    std::optional<long long> calls_with(const Contender& program, int cycles, Figures& figures) const;
    void farewell(Session& session, const Contender& program, Figures& figures) const;
    // The interpreter was started `expected` times, each with "-c doom".
    void check_launches(int expected, Figures& figures) const;

    std::vector<std::string> environment_;
    std::filesystem::path log_;
    std::filesystem::path workspace_;
    Settings settings_;
};

}  // namespace bench
