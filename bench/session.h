// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// One program on an 80 x 25 pseudo-terminal with an emulated screen on the
// other side (which answers the program's questions as a terminal would),
// its output timed by the read that brought it.

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screened_pty.h"

namespace bench {

using support::Clock;

// A program did not answer as expected; the text says what it showed.
struct BenchError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What holds on the screen once an answer is complete.
using ScreenTest = std::function<bool(const support::EmulatedScreen&)>;

class Session {
public:
    // Starts `command` (argv) with exactly `environment`; every wait for an
    // answer gives up after `patience`.
    Session(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            std::chrono::milliseconds patience);

    // Just before the fork.
    Clock::time_point started() const { return pty_.process().started(); }
    pid_t pid() const { return pty_.process().pid(); }
    const support::EmulatedScreen& screen() const { return pty_.screen(); }
    // Every byte the program wrote so far.
    const std::string& output() const { return pty_.output(); }

    // Types `keys` (taking in output whenever the terminal takes no more);
    // the moment just before the first byte went.
    Clock::time_point press(std::string_view keys);
    // Reads until `done` holds; the arrival of the read that made it hold.
    // Throws BenchError, naming `what`, when patience runs out.
    Clock::time_point await(const ScreenTest& done, std::string_view what);
    // As await, and then until `quiet` passes without output: the arrival
    // of the last read before the quiet.
    Clock::time_point await_then_quiet(const ScreenTest& done, std::string_view what, Clock::duration quiet);
    // Takes in output for `span`, so that the next key finds the program asleep.
    void settle(Clock::duration span) { pty_.pump_for(span); }
    // Types `keys` as a paste arrives: as fast as the terminal takes them,
    // the program's output read only while it takes no more.
    void paste(std::string_view keys);
    // Takes in output until `quiet` passes without any.
    void quiet_for(Clock::duration quiet);
    // Types `keys` and waits for the program to end; its exit status, or
    // nullopt when it did not end by itself or was killed.
    std::optional<int> end_with(std::string_view keys);

private:
    // Waits until `deadline` for output and takes it all in; when any came,
    // the moment the wait ended.
    std::optional<Clock::time_point> take_output(Clock::time_point deadline);
    [[noreturn]] void give_up(std::string_view what) const;

    support::ScreenedPty pty_;
    std::chrono::milliseconds patience_;
};

}  // namespace bench
