// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "conversation.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace bench {

namespace {

// Plays the terminal's side of a session: press sets a mark and sends a key, await reads until the
// output since the mark fits the expectation, and listen reads for a fixed time. Both reading
// loops reply to status queries after each read, because a program may hold back its output until
// it has the reply. The marks and the scan position only index the output the program object
// collects.
constexpr std::string_view where_is_the_cursor = "\x1b[6n";
constexpr std::string_view are_you_there = "\x1b[5n";

}  // namespace

void Conversation::mark() {
    mark_ = program_.output().size();
    mark_chunk_ = program_.chunks().size();
}

Clock::time_point Conversation::press(std::string_view key) {
    mark();
    return program_.send(key);
}

// Needs at least one chunk; await calls it only after a read that brought output.
Answer Conversation::answer_so_far() const {
    return Answer{program_.chunks().back().at, program_.output().size() - mark_,
                  program_.chunks().size() - mark_chunk_};
}

Answer Conversation::await(const Expect& expect, std::string_view waiting_for, std::chrono::microseconds quiet) {
    const Clock::time_point deadline = Clock::now() + patience_;
    std::optional<Answer> answer;
    for (;;) {
        if (answer && quiet == std::chrono::microseconds::zero()) return *answer;
        // Until an answer is held the wait runs to the overall deadline; after that only the quiet
        // span counts, so a complete answer is not thrown away when patience runs out.
        const bool came = program_.read_some(answer ? Clock::now() + quiet : deadline);
        answer_questions();
        if (came) {
            // More output can spoil a complete answer, for instance by adding text behind the
            // expected ending, so everything since the mark is judged anew.
            answer.reset();
            if (complete(since_mark(), expect)) answer = answer_so_far();
        } else if (answer) {
            return *answer;
        } else if (Clock::now() >= deadline) {
            throw BenchError("no answer in time: waited for " + std::string(waiting_for) + "; got \"" +
                             shown_for_humans(since_mark()) + "\"");
        }
    }
}

std::size_t Conversation::listen(Clock::duration span) {
    const std::size_t before = program_.output().size();
    const Clock::time_point until = Clock::now() + span;
    while (Clock::now() < until) {
        program_.read_some(until);
        answer_questions();
    }
    return program_.output().size() - before;
}

// In the order asked: "where is the cursor?" is answered with the cell the
// program last placed the cursor in (no launched command here writes
// anything, so that is where it stands), "are you there?" with "here".
void Conversation::answer_questions() {
    const std::string& output = program_.output();
    const std::size_t longest = std::max(where_is_the_cursor.size(), are_you_there.size());
    // Steps back three bytes, one less than a query, to catch one split between reads: with 100
    // bytes scanned, the search resumes at 97.
    const std::size_t from = questions_scanned_ >= longest - 1 ? questions_scanned_ - (longest - 1) : 0;
    for (std::size_t at = output.find("\x1b[", from); at != std::string::npos; at = output.find("\x1b[", at + 1)) {
        const std::string_view rest = std::string_view(output).substr(at);
        if (at + where_is_the_cursor.size() > questions_scanned_ && rest.starts_with(where_is_the_cursor)) {
            // Only output before the query counts, as later moves had not happened when it was
            // asked. With no address yet, the cell is home, 1;1.
            const Cell cell = last_cursor_address(std::string_view(output).substr(0, at)).value_or(Cell{});
            char report[32];
            std::snprintf(report, sizeof report, "\x1b[%d;%dR", cell.row, cell.column);
            program_.send(report);
        } else if (at + are_you_there.size() > questions_scanned_ && rest.starts_with(are_you_there)) {
            program_.send("\x1b[0n");
        }
    }
    questions_scanned_ = output.size();
}

}  // namespace bench
