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
    : screen_(screen.size, screen.scrollback_rows),
      process_(after_showing(screen_, screen.terminal_state, spawn)),
      answers_(screen.answers) {}

bool ScreenedPty::send(std::string_view bytes) {
    return process_.write_all(bytes, [this] { pump(poll_slice); });
}

bool ScreenedPty::pump(Clock::duration wait) {
    send_due_answers();
    if (!process_.wait_readable(Clock::now() + until_next_answer(wait))) {
        send_due_answers();
        return false;
    }
    std::array<char, 4096> buffer;
    const bool any = process_.drain(buffer, [this](std::string_view bytes) { take_in(bytes); });
    send_due_answers();
    return any;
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

bool ScreenedPty::resize_moving_up(ScreenSize size, int rows) {
    // The cursor saved, the whole screen scrolled up from its last row, the
    // cursor put back and moved up with the rows.
    const ScreenSize now = screen_.size();
    std::string moves = "\x1b" "7\x1b[r\x1b[" + std::to_string(now.rows) + ";1H";
    moves += std::string(static_cast<std::size_t>(rows), '\n');
    moves += "\x1b" "8\x1b[" + std::to_string(rows) + "A";
    screen_.take_in(moves);
    screen_.take_replies();
    return resize(size);
}

void ScreenedPty::take_in(std::string_view bytes) {
    output_.append(bytes);
    screen_.take_in(bytes);
    answer_queries();
}

// The answers go back as the answer style says; by default whole, before
// anything more is read.
void ScreenedPty::answer_queries() {
    std::string replies = screen_.take_replies();
    const auto drop = [&](std::string_view answer) {
        for (std::size_t at = replies.find(answer); at != std::string::npos; at = replies.find(answer, at)) {
            replies.erase(at, answer.size());
        }
    };
    if (answers_.no_status_answer) drop("\x1b[0n");
    if (answers_.no_cursor_answer) {
        // Every report ESC [ row ; column R.
        for (std::size_t at = replies.find("\x1b["); at != std::string::npos; at = replies.find("\x1b[", at)) {
            const std::size_t end = replies.find_first_not_of("0123456789;", at + 2);
            if (end != std::string::npos && replies[end] == 'R') {
                replies.erase(at, end + 1 - at);
            } else {
                at += 2;
            }
        }
    }
    if (replies.empty()) return;
    const Clock::time_point now = Clock::now();
    if (answers_.delay == Clock::duration{} && !answers_.cut_gap && answers_.byte_gap == Clock::duration{} &&
        due_.empty()) {
        process_.write_all(replies);
        return;
    }
    // Later answers never overtake earlier ones.
    Clock::time_point at = std::max(now + answers_.delay, due_.empty() ? now : due_.back().at);
    if (answers_.byte_gap > Clock::duration{}) {
        for (const char byte : replies) {
            due_.push_back(Due{at, std::string(1, byte)});
            at += answers_.byte_gap;
        }
    } else if (answers_.cut_gap) {
        const std::size_t half = replies.size() / 2;
        due_.push_back(Due{at, replies.substr(0, half)});
        due_.push_back(Due{at + *answers_.cut_gap, replies.substr(half)});
    } else {
        due_.push_back(Due{at, replies});
    }
    send_due_answers();
}

void ScreenedPty::send_due_answers() {
    const Clock::time_point now = Clock::now();
    while (!due_.empty() && due_.front().at <= now) {
        process_.write_all(due_.front().bytes);
        due_.pop_front();
    }
}

Clock::duration ScreenedPty::until_next_answer(Clock::duration wait) const {
    if (due_.empty()) return wait;
    return std::clamp<Clock::duration>(due_.front().at - Clock::now(), Clock::duration{}, wait);
}

}  // namespace support
