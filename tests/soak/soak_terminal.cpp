// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "soak_terminal.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <sstream>

#include <sys/syscall.h>

namespace soak {

namespace {

using Clock = std::chrono::steady_clock;

constexpr support::ScreenSize screen_size{80, 25};
constexpr std::string_view banner = "Kestrelhopperdeluxe v1.2";
constexpr std::size_t scrolled_off_kept = 100;

milliseconds left_until(Clock::time_point deadline) {
    return std::max(milliseconds(0), std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
}

// The first line of a file under /proc/PID, or "" when it cannot be read.
std::string proc_line(pid_t pid, const std::string& name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
    std::string line;
    std::getline(in, line);
    return line;
}

// The state letter of /proc/PID/stat (the field after the parenthesised name).
char process_state(pid_t pid) {
    const std::string stat = proc_line(pid, "stat");
    const std::size_t name_end = stat.rfind(')');
    return name_end != std::string::npos && name_end + 2 < stat.size() ? stat[name_end + 2] : '?';
}

// Asleep in poll(2) or ppoll(2) with no time-out: the launcher has nothing
// to do until something comes (a wait with a time-out still has a sequence
// to finish or an answer to wait for). Where the system does not tell (no
// /proc/PID/syscall), asleep in any poll is taken for it.
bool asleep_without_timeout(pid_t pid) {
    std::istringstream call(proc_line(pid, "syscall"));
    long number = -1;
    std::string fds, count, timeout;
    if (call >> number >> fds >> count >> timeout) {
        // The argument as the kernel keeps it: poll's int -1 is 0xffffffff.
        const unsigned long argument = std::stoul(timeout, nullptr, 16);
        return (number == SYS_poll && (argument & 0xffffffffUL) == 0xffffffffUL) ||
               (number == SYS_ppoll && argument == 0);
    }
    const std::string wchan = proc_line(pid, "wchan");
    return wchan.empty() || wchan == "0" || wchan.find("poll") != std::string::npos;
}

}  // namespace

SoakTerminal::SoakTerminal(const std::string& program, const std::vector<std::string>& environment)
    : terminal_(support::ScreenSetup{screen_size, scrolled_off_kept, {}},
                support::Spawn{.command = {program}, .environment = environment, .size = screen_size}) {}

void SoakTerminal::settle(milliseconds quiet, milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline && !let_go()) {
        if (!terminal_.pump(std::min(quiet, left_until(deadline)))) return;
    }
}

bool SoakTerminal::wait_until(const std::function<bool()>& done, milliseconds limit) {
    return terminal_.wait_until([&] { return done() || let_go(); }, limit) && done();
}

bool SoakTerminal::looks_idle() const {
    const pid_t pid = terminal_.process().pid();
    if (process_state(pid) != 'S') return false;
    if (!asleep_without_timeout(pid)) return false;
    const std::string children = proc_line(pid, "task/" + std::to_string(pid) + "/children");
    if (children.find_first_not_of(' ') != std::string::npos) return false;
    const std::optional<int> unread = terminal_.process().unread_input();
    return unread && *unread == 0;
}

bool SoakTerminal::wait_idle(milliseconds quiet, milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    bool idle_before = false;
    while (Clock::now() < deadline && !let_go() && !ended()) {
        const bool idle = looks_idle();
        if (idle && idle_before) return true;
        // Output in between starts the watch again.
        const bool output = terminal_.pump(std::min(quiet, left_until(deadline)));
        idle_before = idle && !output;
    }
    return false;
}

std::size_t SoakTerminal::titles_drawn() const {
    const std::string& output = terminal_.output();
    for (std::size_t at = output.find(banner, titles_searched_from_); at != std::string::npos;
         at = output.find(banner, titles_searched_from_)) {
        ++titles_drawn_;
        titles_searched_from_ = at + banner.size();
    }
    titles_searched_from_ = std::max(titles_searched_from_, output.size() - std::min(output.size(), banner.size() - 1));
    return titles_drawn_;
}

std::vector<std::string> SoakTerminal::lines() const {
    std::vector<std::string> all = terminal_.screen().scrolled_off();
    for (int r = 1; r <= screen_size.rows; ++r) all.push_back(row(r));
    return all;
}

std::string SoakTerminal::dump() const {
    std::ostringstream out;
    for (int r = 1; r <= screen_size.rows; ++r) out << std::setw(2) << r << "|" << row(r) << "\n";
    return out.str();
}

bool SoakTerminal::settings_restored() const {
    const std::optional<support::TerminalSettings> now = terminal_.process().settings_now();
    return now && *now == terminal_.process().settings_at_spawn();
}

}  // namespace soak
