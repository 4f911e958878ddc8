// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The questions the launcher has put to the terminal, and the answers that
// the one decoder finds in its input, each matched to the question it
// answers. No I/O: inputs and the time in, keys and answers out.
//
// Questions go out in rounds, each ended by the status question
// ESC [ 5 n (the fence), which every terminal that knows it answers in
// turn, after the answers to everything asked before it. So:
//   - a status answer closes the oldest round still open;
//   - the cursor's answer is the last report before that round's fence: a
//     report before it is a typed key of the same shape (xterm's Shift+F3
//     is ESC [ 1 ; 2 R) or a command's late answer, and goes on as the key
//     it spells;
//   - a terminal that has never answered the fence (st answers ESC [ 6 n
//     but not ESC [ 5 n) has its first report taken at once;
//   - mode reports and status answers are never keys;
//   - a report that comes after the asker stopped waiting still belongs to
//     its round, until the round's fence or its lifetime is over.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/posix/key_decoder.h"

namespace kstrlhop::posix {

class Questions {
public:
    using Clock = std::chrono::steady_clock;
    using RoundId = std::uint32_t;

    // What a round asks besides the fence.
    struct Round {
        bool cursor = false;  // "where is the cursor?" (ESC [ 6 n)
        bool modes = false;   // DECRQM for the player's modes
    };

    // The longest an asker waits while the terminal has never answered:
    // what a terminal on the same machine takes is far less.
    static constexpr std::chrono::milliseconds first_patience{300};
    // The longest an asker waits, however slow the link.
    static constexpr std::chrono::milliseconds longest_patience{3000};
    // How long a round whose fence has not come still takes its answers;
    // a terminal that answers the fence closes it at once.
    static constexpr std::chrono::seconds round_lifetime{60};

    // A round has gone out at `now`, fence last.
    RoundId asked(Round round, Clock::time_point now);

    // One input, in the order the terminal sent it: the keys it comes to
    // (none for an answer; a report held back may be released as a key
    // later) are appended to `keys`.
    void take(Decoded input, Clock::time_point now, std::vector<KeyPress>& keys);
    // The asker of round `id` stops waiting: a report held back for it is
    // its answer (from a terminal whose fence is slow or never comes).
    // Reports held before that one are released to `keys`.
    void give_up(RoundId id, std::vector<KeyPress>& keys);
    // Rounds past their lifetime are closed and forgotten; what they held
    // is released.
    void expire(Clock::time_point now, std::vector<KeyPress>& keys);

    // The cursor's answer of round `id` is known (a place, or that none came).
    bool cursor_settled(RoundId id) const;
    // Where the cursor was, once settled, if the terminal said so.
    std::optional<Position> cursor_place(RoundId id) const;
    // Round `id`'s fence has been answered.
    bool fenced(RoundId id) const;

    // How long an asker may wait for an answer: short until the terminal
    // has answered once, then a few of its round trips.
    Clock::duration patience() const;
    // A round is open and young: a sequence the terminal started is given
    // until then to be finished, even a lone Esc, rather than the usual
    // moment a key's sequence takes (answers may come cut in pieces).
    bool expecting(Clock::time_point now) const;
    // A round is open at all.
    bool any_open() const { return open_unfenced(); }
    // Until when expecting() holds at most; nullopt when it does not.
    std::optional<Clock::time_point> expecting_until() const;
    // Until when a control sequence already begun (more than its Esc) may
    // still be an answer cut in two: twice the patience after a round that
    // is open went out; nullopt when none is.
    std::optional<Clock::time_point> cut_answer_until() const;
    // When the lifetime ends of the first round that holds reports back
    // (which its end releases as keys); nullopt when none does. Other rounds
    // are closed whenever the input is next looked at.
    std::optional<Clock::time_point> next_expiry() const;

    // The mode reports a round that asked for modes received, in order.
    const std::vector<ModeReport>& reported_modes() const { return modes_; }
    // The modes' round is over: its fence came, or its lifetime ended.
    bool modes_settled() const { return modes_settled_; }

private:
    struct Open {
        RoundId id = 0;
        Round wants;
        Clock::time_point asked;
        std::vector<Decoded> held;  // reports held back until the fence
        std::optional<Position> place;
        bool settled = false;   // the cursor's answer is known
        bool reported = false;  // a cursor report has come for it
        bool fenced = false;
    };

    Open* find(RoundId id);
    const Open* find(RoundId id) const;
    Open* oldest_unfenced();
    Open* round_for_report();
    bool open_unfenced() const;
    // The round's cursor answer is the last report held; earlier ones were keys.
    static void settle(Open& round, std::vector<KeyPress>& keys);
    void answered_at(const Open& round, Clock::time_point now);
    void close(Open& round, std::vector<KeyPress>& keys);


    std::deque<Open> open_;
    RoundId next_id_ = 1;
    std::optional<Clock::duration> round_trip_;
    bool fence_answered_ = false;
    std::vector<ModeReport> modes_;
    bool modes_settled_ = false;
};

}  // namespace kstrlhop::posix
