// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Keys typed at a program on its pseudo-terminal and the answers waited
// for, as a terminal would: questions for the cursor position and whether
// it is there are answered at once.

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

#include "answer.h"
#include "timed_pty.h"

namespace bench {

// A program did not answer as expected; the text says what came instead.
struct BenchError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Answer {
    Clock::time_point at;    // arrival of the read that completed it
    std::size_t bytes = 0;   // from the mark up to that read
    std::size_t chunks = 0;  // the reads they came in
};

class Conversation {
public:
    // Waits at most `patience` for any one answer.
    Conversation(TimedPty& program, std::chrono::milliseconds patience) : program_(program), patience_(patience) {}

    // Output from here on is the next answer.
    void mark();
    // Marks, then types `key`; the moment it went out.
    Clock::time_point press(std::string_view key);
    // Reads until the answer since the mark is complete and then `quiet`
    // passes without output (a later burst that keeps it complete moves its
    // end). Throws BenchError when `patience` runs out first.
    Answer await(const Expect& expect, std::string_view waiting_for,
                 std::chrono::microseconds quiet = std::chrono::microseconds::zero());
    // Reads for `span`; the number of bytes that came.
    std::size_t listen(Clock::duration span);

    std::string_view since_mark() const { return std::string_view(program_.output()).substr(mark_); }

private:
    Answer answer_so_far() const;
    void answer_questions();

    TimedPty& program_;
    std::chrono::milliseconds patience_;
    std::size_t mark_ = 0;
    std::size_t mark_chunk_ = 0;
    std::size_t questions_scanned_ = 0;  // output offset searched for questions
};

}  // namespace bench
