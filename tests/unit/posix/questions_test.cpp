// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include "case_name.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/questions.h"
#include "shown_presses.h"

namespace kstrlhop::posix {
namespace {

using cases::PrintTo;
using kstrlhop::shown;
using namespace std::chrono_literals;
using Clock = Questions::Clock;

const KeyPress shift_f3 = function_key(3, shift);
constexpr Questions::Round cursor_round{.cursor = true};

// Questions and the terminal on the other side: what it sends is decoded
// and taken as it would be, at the time the test says.
class Terminal {
public:
    explicit Terminal(Clock::time_point start = Clock::time_point{} + 1h) : now_(start) {}

    Questions::RoundId ask(Questions::Round round = cursor_round) { return questions.asked(round, now_); }
    // The terminal sends `bytes` once `after` has passed.
    void sends(std::string_view bytes, Clock::duration after = 0ms) {
        now_ += after;
        std::vector<Decoded> decoded;
        decoder_.feed(bytes, decoded);
        for (Decoded& input : decoded) questions.take(std::move(input), now_, keys);
    }
    void give_up(Questions::RoundId id) { questions.give_up(id, keys); }
    void wait(Clock::duration time) {
        now_ += time;
        questions.expire(now_, keys);
    }
    // A first round answered whole: this terminal answers the fence.
    void answers_the_fence() {
        ask();
        sends("\x1b[1;1R\x1b[0n");
    }

    Questions questions;
    std::vector<KeyPress> keys;

private:
    KeyDecoder decoder_;
    Clock::time_point now_;
};

struct Case {
    const char* name;
    bool fence_answered_before;
    std::string after_question;  // what the terminal sends once the question is out
    bool settled;
    std::optional<Position> place;
    std::vector<KeyPress> keys;
};

class AfterTheQuestion : public testing::TestWithParam<Case> {};

// Where the terminal answers the fence, the answer is the last report before
// it; everything else is keys, in the order they came. Where it never has,
// the first report is the answer.
TEST_P(AfterTheQuestion, TheAnswerIsMatchedToTheQuestion) {
    Terminal terminal;
    if (GetParam().fence_answered_before) terminal.answers_the_fence();
    const Questions::RoundId id = terminal.ask();
    terminal.sends(GetParam().after_question);
    EXPECT_EQ(terminal.questions.cursor_settled(id), GetParam().settled);
    EXPECT_EQ(terminal.questions.cursor_place(id), GetParam().place);
    EXPECT_EQ(shown(terminal.keys), shown(GetParam().keys));
}

INSTANTIATE_TEST_SUITE_P(
    Questions, AfterTheQuestion,
    testing::Values(Case{"answer", true, "\x1b[11;1R\x1b[0n", true, Position{11, 1}, {}},
                    Case{"a_commands_late_answer_first", true, "\x1b[8;1R\x1b[11;1R\x1b[0n", true, Position{11, 1}, {}},
                    Case{"Shift_F3_typed_just_before", true, "\x1b[1;2R\x1b[11;1R\x1b[0n", true, Position{11, 1},
                         {shift_f3}},
                    Case{"Shift_F3_typed_just_after", true, "\x1b[11;1R\x1b[0n\x1b[1;2R", true, Position{11, 1},
                         {shift_f3}},
                    Case{"answer_on_row_1_spells_a_key", true, "\x1b[1;2R\x1b[0n", true, Position{1, 2}, {}},
                    Case{"keys_between_keep_their_order", true, "a\x1b[11;1Rb\x1b[0nc", true, Position{11, 1},
                         {character('a'), character('b'), character('c')}},
                    Case{"DECXCPR_answer", true, "\x1b[?11;1;1R\x1b[0n", true, Position{11, 1}, {}},
                    Case{"terminal_without_cursor_reports", true, "\x1b[0n", true, std::nullopt, {}},
                    Case{"fence_still_to_come", true, "\x1b[11;1R", false, std::nullopt, {}},
                    Case{"no_fence_ever_first_report_answers", false, "\x1b[11;1R", true, Position{11, 1}, {}},
                    Case{"no_fence_ever_later_report_is_a_key", false, "\x1b[11;1R\x1b[1;2R", true, Position{11, 1},
                         {shift_f3}}),
    cases::ByName());

// A report that comes after its asker stopped waiting still belongs to the
// question: it is never a key (a homed cursor reports ESC [ 1 ; 1 R, the
// very shape of F3).
TEST(Questions, AReportAfterTheAskerGaveUpIsNoKey) {
    Terminal terminal;
    terminal.answers_the_fence();
    const Questions::RoundId id = terminal.ask();
    terminal.give_up(id);
    terminal.sends("\x1b[1;1R", 5s);
    terminal.sends("\x1b[0n");
    EXPECT_TRUE(terminal.keys.empty()) << shown(terminal.keys);
    EXPECT_EQ(terminal.questions.cursor_place(id), std::nullopt);
    // Once its fence has come, a report of the same shape is the key it spells.
    terminal.sends("\x1b[1;2R");
    EXPECT_EQ(shown(terminal.keys), shown({shift_f3}));
}

// An asker that gives up takes the report held for it: a fence that is
// slow or never comes does not lose the answer.
TEST(Questions, GivingUpTakesTheReportHeldBack) {
    Terminal terminal;
    terminal.answers_the_fence();
    const Questions::RoundId id = terminal.ask();
    terminal.sends("\x1b[1;2R\x1b[7;3R");
    EXPECT_FALSE(terminal.questions.cursor_settled(id));
    terminal.give_up(id);
    EXPECT_EQ(terminal.questions.cursor_place(id), (Position{7, 3}));
    EXPECT_EQ(shown(terminal.keys), shown({shift_f3}));
}

// Mode reports and status answers are never keys, asked for or not; the
// modes asked for are kept in order.
TEST(Questions, ModeReportsAreKeptForTheRoundThatAskedAndAreNeverKeys) {
    Terminal terminal;
    terminal.sends("\x1b[?1000;1$y\x1b[0n");
    terminal.ask(Questions::Round{.cursor = true, .modes = true});
    terminal.sends("\x1b[?2004;1$y\x1b[20;2$y\x1b[1;1R\x1b[0n");
    EXPECT_TRUE(terminal.keys.empty()) << shown(terminal.keys);
    EXPECT_TRUE(terminal.questions.modes_settled());
    const std::vector<ModeReport> expected{{2004, true, 1}, {20, false, 2}};
    EXPECT_EQ(terminal.questions.reported_modes(), expected);
}

// The asker's patience grows with the link: a few round trips of the first
// answer, within bounds.
TEST(Questions, PatienceFollowsTheFirstRoundTrip) {
    struct Link {
        Clock::duration round_trip;
        Clock::duration patience;
    };
    for (const Link link : {Link{1ms, Questions::first_patience}, Link{500ms, 2000ms},
                            Link{5s, Questions::longest_patience}}) {
        Terminal terminal;
        EXPECT_EQ(terminal.questions.patience(), Questions::first_patience);
        terminal.ask();
        terminal.sends("\x1b[5;1R", link.round_trip);
        EXPECT_EQ(terminal.questions.patience(), link.patience);
    }
}

// A round that never has its fence answered closes in the end, and a
// report held for it is its answer; reports after that are keys again.
TEST(Questions, ARoundPastItsLifetimeIsClosed) {
    Terminal terminal;
    terminal.answers_the_fence();
    terminal.ask();
    EXPECT_TRUE(terminal.questions.expecting(Clock::time_point{} + 1h));
    terminal.wait(Questions::round_lifetime);
    EXPECT_FALSE(terminal.questions.any_open());
    terminal.sends("\x1b[1;2R");
    EXPECT_EQ(shown(terminal.keys), shown({shift_f3}));
}

}  // namespace
}  // namespace kstrlhop::posix
