// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "timed_pty.h"

#include <sys/wait.h>

#include <algorithm>
#include <span>
#include <stdexcept>

namespace bench {

namespace {

constexpr std::size_t read_size = 64 * 1024;

std::string reserved_output() {
    std::string output;
    output.reserve(read_size);
    return output;
}

std::vector<Chunk> reserved_chunks() {
    std::vector<Chunk> chunks;
    chunks.reserve(4096);
    return chunks;
}

// Timed from just before the fork: the program is not held back to read
// the terminal's settings first.
support::Spawn spawn_of(const Launch& launch) {
    support::Spawn spawn{.command = {launch.program},
                         .environment = launch.environment,
                         .size = {launch.columns, launch.rows},
                         .read_settings_first = false};
    spawn.command.insert(spawn.command.end(), launch.arguments.begin(), launch.arguments.end());
    return spawn;
}

}  // namespace

TimedPty::TimedPty(const Launch& launch)
    : output_(reserved_output()), chunks_(reserved_chunks()), program_(spawn_of(launch)) {}

Clock::time_point TimedPty::send(std::string_view bytes) {
    const Clock::time_point at = Clock::now();
    if (!program_.write_all(bytes)) throw std::runtime_error("the terminal no longer takes keys");
    return at;
}

bool TimedPty::read_some(Clock::time_point deadline) {
    const std::size_t before = output_.size();
    if (program_.wait_readable(deadline)) read_available();
    return output_.size() > before;
}

// One chunk per read() that brings bytes: a burst the program wrote while
// the previous one was being taken in.
void TimedPty::read_available() {
    char buffer[read_size];
    program_.drain(std::span<char>(buffer), [this](std::string_view bytes) {
        const Clock::time_point at = Clock::now();
        output_.append(bytes);
        chunks_.push_back(Chunk{at, output_.size()});
    });
}

std::optional<int> TimedPty::wait_exit(std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        if (const std::optional<int> status = program_.exit_status()) {
            read_some(Clock::now());
            if (WIFEXITED(*status)) return WEXITSTATUS(*status);
            return std::nullopt;
        }
        if (Clock::now() >= deadline) return std::nullopt;
        read_some(std::min(deadline, Clock::now() + std::chrono::milliseconds(5)));
    }
}

}  // namespace bench
