// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/questions.h"

#include <algorithm>
#include <utility>

namespace kstrlhop::posix {

namespace {

// Rounds kept open at most; the oldest goes when one more is asked. A few
// are ever open at once: the start's, a command's, a resize's.
constexpr std::size_t most_rounds = 8;
// Reports held back for one round at most; past that the oldest is a key.
constexpr std::size_t most_held = 8;
// An asker waits this many of the terminal's round trips.
constexpr int round_trips_of_patience = 4;

void release(Decoded& held, std::vector<KeyPress>& keys) {
    if (held.press) keys.push_back(std::move(*held.press));
}

}  // namespace

Questions::RoundId Questions::asked(Round round, Clock::time_point now) {
    // So many open at once means the oldest will never be answered.
    if (open_.size() == most_rounds) open_.pop_front();
    Open opened;
    opened.id = next_id_++;
    opened.wants = round;
    opened.asked = now;
    opened.settled = !round.cursor;
    open_.push_back(std::move(opened));
    return open_.back().id;
}

void Questions::take(Decoded input, Clock::time_point now, std::vector<KeyPress>& keys) {
    if (input.status) {
        Open* round = oldest_unfenced();
        if (round == nullptr) return;
        answered_at(*round, now);
        fence_answered_ = true;
        round->fenced = true;
        if (!round->settled) settle(*round, keys);
        if (round->wants.modes) modes_settled_ = true;
        return;
    }
    if (input.mode) {
        Open* round = oldest_unfenced();
        if (round == nullptr || !round->wants.modes) return;
        answered_at(*round, now);
        modes_.push_back(*input.mode);
        return;
    }
    if (input.report) {
        Open* round = round_for_report();
        if (round == nullptr) {
            // Nobody asked: a key of the report's shape, or nothing.
            release(input, keys);
            return;
        }
        answered_at(*round, now);
        const bool first = !round->reported;
        round->reported = true;
        // The answer after its asker gave up: it is no key.
        if (round->settled) return;
        if (!fence_answered_ && first) {
            round->place = input.report;
            round->settled = true;
            return;
        }
        if (round->held.size() == most_held) {
            release(round->held.front(), keys);
            round->held.erase(round->held.begin());
        }
        round->held.push_back(std::move(input));
        return;
    }
    release(input, keys);
}

void Questions::give_up(RoundId id, std::vector<KeyPress>& keys) {
    Open* round = find(id);
    if (round != nullptr && !round->settled) settle(*round, keys);
}

void Questions::expire(Clock::time_point now, std::vector<KeyPress>& keys) {
    // A fenced round stays a while, for its asker to read the answer.
    while (!open_.empty() && now - open_.front().asked >= round_lifetime) {
        close(open_.front(), keys);
        open_.pop_front();
    }
}

bool Questions::cursor_settled(RoundId id) const {
    const Open* round = find(id);
    return round == nullptr || round->settled;
}

std::optional<Position> Questions::cursor_place(RoundId id) const {
    const Open* round = find(id);
    if (round == nullptr || !round->settled) return std::nullopt;
    return round->place;
}

bool Questions::fenced(RoundId id) const {
    const Open* round = find(id);
    return round == nullptr || round->fenced;
}

Questions::Clock::duration Questions::patience() const {
    if (!round_trip_) return first_patience;
    return std::clamp<Clock::duration>(round_trips_of_patience * *round_trip_, first_patience, longest_patience);
}

bool Questions::expecting(Clock::time_point now) const {
    return std::any_of(open_.begin(), open_.end(),
                       [&](const Open& round) { return !round.fenced && now - round.asked < patience(); });
}

std::optional<Questions::Clock::time_point> Questions::expecting_until() const {
    std::optional<Clock::time_point> until;
    for (const Open& round : open_) {
        if (!round.fenced) until = std::max(until.value_or(round.asked), round.asked + patience());
    }
    return until;
}

std::optional<Questions::Clock::time_point> Questions::cut_answer_until() const {
    std::optional<Clock::time_point> until;
    for (const Open& round : open_) {
        if (!round.fenced) until = std::max(until.value_or(round.asked), round.asked + 2 * patience());
    }
    return until;
}

std::optional<Questions::Clock::time_point> Questions::next_expiry() const {
    for (const Open& round : open_) {
        if (!round.held.empty()) return round.asked + round_lifetime;
    }
    return std::nullopt;
}

Questions::Open* Questions::find(RoundId id) {
    for (Open& round : open_) {
        if (round.id == id) return &round;
    }
    return nullptr;
}

const Questions::Open* Questions::find(RoundId id) const { return const_cast<Questions*>(this)->find(id); }

Questions::Open* Questions::oldest_unfenced() {
    for (Open& round : open_) {
        if (!round.fenced) return &round;
    }
    return nullptr;
}

bool Questions::open_unfenced() const {
    return std::any_of(open_.begin(), open_.end(), [](const Open& round) { return !round.fenced; });
}

// The round a cursor report belongs to: the oldest open one that asked
// where the cursor is and has not had its answer (answers come in the order
// the questions went). While the fence is awaited, every report is held.
Questions::Open* Questions::round_for_report() {
    for (Open& round : open_) {
        if (round.fenced || !round.wants.cursor) continue;
        if (!round.settled && fence_answered_) return &round;
        if (!round.reported) return &round;
    }
    return nullptr;
}

void Questions::settle(Open& round, std::vector<KeyPress>& keys) {
    if (!round.held.empty()) {
        round.place = round.held.back().report;
        round.held.pop_back();
    }
    for (Decoded& earlier : round.held) release(earlier, keys);
    round.held.clear();
    round.settled = true;
}

void Questions::answered_at(const Open& round, Clock::time_point now) {
    if (!round_trip_) round_trip_ = now - round.asked;
}

void Questions::close(Open& round, std::vector<KeyPress>& keys) {
    if (!round.settled) settle(round, keys);
    if (round.wants.modes) modes_settled_ = true;
}

}  // namespace kstrlhop::posix
