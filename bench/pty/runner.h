// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Runs one program through a script on a pseudo-terminal and collects its
// figures: start-up, first screen, idle cost, key-to-echo, whole passes and
// peak memory.

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "call_log.h"
#include "conversation.h"
#include "timed_pty.h"
#include "script.h"

namespace bench {

struct Settings {
    int starts = 20;          // start-up samples per program
    int runs = 3;             // sessions per program
    int measured_passes = 2;  // passes of measured keys per session
    int timed_passes = 5;     // whole passes per session
    std::chrono::seconds idle{5};
    // Pause before each measured key, so that it finds the program asleep.
    std::chrono::milliseconds settle{2};
    std::chrono::milliseconds patience{3000};
    // At the peak memory figure, what is resident is also taken per mapping.
    bool memory_map = false;
};

struct IdleSample {
    std::chrono::nanoseconds cpu{0};
    long long switches = 0;
    std::size_t bytes = 0;  // output seen while nothing was typed
};

struct Figures {
    std::vector<double> startup_ms;
    std::vector<double> screen_bytes;
    std::vector<double> screen_chunks;
    std::map<IdleSpot, std::vector<IdleSample>> idle;
    std::map<KeyKind, std::vector<double>> echo_ms;
    std::vector<double> pass_ms;
    std::vector<double> launch_ms;  // from the launching Enter to the fresh first screen
    std::vector<double> peak_kib;
    // Resident KiB per mapping, one map per session (with memory_map).
    std::vector<std::map<std::string, long long>> resident_at_peak;
    // Whatever went other than the script says; each makes the run a failure.
    std::vector<std::string> problems;
};

class Runner {
public:
    Runner(Launch launch, CallLog& log, const Settings& settings)
        : launch_(std::move(launch)), log_(log), settings_(settings) {}

    // One start: spawn, first screen, farewell key.
    void start_once(const Script& script, Figures& figures);
    // One session: measured passes with their idle waits, timed passes,
    // peak memory, farewell key.
    void session(const Script& script, Figures& figures);

private:
    Answer first_screen(Conversation& talk, const Script& script);
    void measured_pass(Conversation& talk, TimedPty& program, const Script& script, bool with_idle, Figures& figures);
    void measured_key(Conversation& talk, const Step& step, Figures& figures);
    IdleSample idle_window(Conversation& talk, TimedPty& program);
    void timed_pass(Conversation& talk, const Script& script, Figures& figures);
    void check_launch(const std::string& expected, Figures& figures);
    void say_farewell(Conversation& talk, TimedPty& program, const Script& script, Figures& figures);

    Launch launch_;
    CallLog& log_;
    Settings settings_;
};

}  // namespace bench
