// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "session.h"

#include <sys/wait.h>

#include <optional>

namespace bench {

namespace {

constexpr std::chrono::seconds exit_patience{5};
// How long a paste held up waits for the program's output before it tries again.
constexpr std::chrono::milliseconds held_up_wait{20};

// Timed from just before the fork: the program is not held back until its
// terminal's settings have been read.
support::Spawn spawn_of(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
    return support::Spawn{
        .command = command, .environment = environment, .size = {80, 25}, .read_settings_first = false};
}

}  // namespace

Session::Session(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                 std::chrono::milliseconds patience)
    : pty_(support::ScreenSetup{.size = {80, 25}}, spawn_of(command, environment)), patience_(patience) {}

Clock::time_point Session::press(std::string_view keys) {
    const Clock::time_point at = Clock::now();
    if (!pty_.send(keys)) throw BenchError("the terminal no longer takes keys");
    return at;
}

// The moment is taken as soon as output is there, before it is read and
// drawn: what the emulated screen costs is not the program's.
std::optional<Clock::time_point> Session::take_output(Clock::time_point deadline) {
    if (!pty_.process().wait_readable(deadline)) return std::nullopt;
    const Clock::time_point at = Clock::now();
    pty_.pump(Clock::duration::zero());
    return at;
}

Clock::time_point Session::await(const ScreenTest& done, std::string_view what) {
    const Clock::time_point deadline = Clock::now() + patience_;
    while (Clock::now() < deadline) {
        const std::optional<Clock::time_point> came = take_output(deadline);
        if (came && done(pty_.screen())) return *came;
    }
    give_up(what);
}

Clock::time_point Session::await_then_quiet(const ScreenTest& done, std::string_view what, Clock::duration quiet) {
    Clock::time_point last = await(done, what);
    while (const std::optional<Clock::time_point> came = take_output(Clock::now() + quiet)) last = *came;
    if (!done(pty_.screen())) give_up(what);
    return last;
}

// The terminal gives the paste first place: it reads the program's output
// only when the paste is held up, and then one read's worth.
void Session::paste(std::string_view keys) {
    const auto read_a_little = [this] { pty_.pump_once(held_up_wait); };
    if (!pty_.process().write_all(keys, read_a_little)) throw BenchError("the terminal no longer takes keys");
}

void Session::quiet_for(Clock::duration quiet) {
    while (take_output(Clock::now() + quiet)) {
    }
}

std::optional<int> Session::end_with(std::string_view keys) {
    press(keys);
    const std::optional<int> status = pty_.wait_exit(exit_patience);
    if (!status || !WIFEXITED(*status)) return std::nullopt;
    return WEXITSTATUS(*status);
}

void Session::give_up(std::string_view what) const {
    std::string shown;
    for (const std::string& row : pty_.screen().rows()) {
        if (!row.empty()) shown += "\n  | " + row;
    }
    throw BenchError("no " + std::string(what) + " in time; the screen shows:" + shown);
}

}  // namespace bench
