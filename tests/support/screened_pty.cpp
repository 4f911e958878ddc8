// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "screened_pty.h"

#include <algorithm>
#include <array>

namespace support {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds poll_slice{20};
// How long the rest of the output may still be on its way once the program has ended.
constexpr milliseconds drain_limit{1000};

// The state the terminal was left in is shown before the program starts:
// what the terminal answers to it has no one to go to.
const Spawn& after_showing(EmulatedScreen& screen, std::string_view state, const Spawn& spawn) {
    screen.take_in(state);
    screen.take_replies();
    return spawn;
}

}  // namespace

ScreenedPty::ScreenedPty(const ScreenSetup& screen, const Spawn& spawn)
    : screen_(screen.size, screen.scrollback_rows), process_(after_showing(screen_, screen.terminal_state, spawn)) {}

bool ScreenedPty::send(std::string_view bytes) {
    return process_.write_all(bytes, [this] { pump(poll_slice); });
}

bool ScreenedPty::pump(Clock::duration wait) {
    if (!process_.wait_readable(Clock::now() + wait)) return false;
    std::array<char, 4096> buffer;
    return process_.drain(buffer, [this](std::string_view bytes) { take_in(bytes); });
}

bool ScreenedPty::pump_once(Clock::duration wait) {
    if (!process_.wait_readable(Clock::now() + wait)) return false;
    std::array<char, 4096> buffer;
    const std::size_t n = process_.read_once(buffer);
    take_in(std::string_view(buffer.data(), n));
    return n > 0;
}

void ScreenedPty::pump_for(Clock::duration duration) {
    const auto deadline = Clock::now() + duration;
    for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
        pump(std::min<Clock::duration>(poll_slice, deadline - now));
    }
}

bool ScreenedPty::wait_until(const std::function<bool()>& done, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        const auto now = Clock::now();
        if (now >= deadline) return false;
        pump(std::min<Clock::duration>(poll_slice, deadline - now));
    }
    return true;
}

std::optional<int> ScreenedPty::wait_exit(Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    while (!process_.exit_status()) {
        if (Clock::now() >= deadline) return std::nullopt;
        pump(poll_slice);
    }
    // The terminal hands on output a little later than the program wrote it.
    const auto drain_deadline = Clock::now() + drain_limit;
    while (!process_.closed() && Clock::now() < drain_deadline) pump(poll_slice);
    return process_.exit_status();
}

void ScreenedPty::show(std::string_view bytes) {
    screen_.take_in(bytes);
    answer_queries();
}

void ScreenedPty::click(int r, int c) {
    screen_.click(r, c);
    answer_queries();
}

ModeAnswer ScreenedPty::dec_mode(int mode) {
    answer_queries();
    return screen_.dec_mode(mode);
}

bool ScreenedPty::resize(ScreenSize size) {
    const bool told = process_.resize(size);
    screen_.resize(size);
    return told;
}

void ScreenedPty::take_in(std::string_view bytes) {
    output_.append(bytes);
    screen_.take_in(bytes);
    answer_queries();
}

// The answers go back whole, before anything more is read.
void ScreenedPty::answer_queries() {
    const std::string replies = screen_.take_replies();
    process_.write_all(replies);
}

}  // namespace support
