// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The terminal's answers to the launcher's questions are never keys,
// however late or cut they come over a slow or distant link; and a
// terminal that does not answer the status question still has its cursor
// report used.
#include "pty_session.h"

namespace e2e {
namespace {

using e2e::PrintTo;
using std::chrono::milliseconds;

struct LinkCase {
    std::string name;
    support::AnswerStyle answers;
    milliseconds all_answered;  // by when every answer to the start's questions has come
};

class SlowLink : public ::testing::TestWithParam<LinkCase> {};

// The answers to the start's questions come while the title waits for a
// key: they answer nothing and ring no bell; the first key typed does.
TEST_P(SlowLink, TheStartsAnswersAreNoKeys) {
    PtySession session({.answers = GetParam().answers});
    ASSERT_TRUE(wait_for_title(session));
    session.pump(GetParam().all_answered);
    EXPECT_TRUE(screen_reads(session, title_screen())) << session.screen_dump();
    EXPECT_EQ(session.bells(), 0);
    EXPECT_TRUE(session.fake_calls().empty());
    session.send("n");
    EXPECT_TRUE(session.wait_for_row(5, std::string(text::demo_question) + "NO"));
    EXPECT_TRUE(session.wait_for_row(6, text::episode_prompt));
    press_and_expect_farewell(session, keys::f10);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SlowLink,
    ::testing::Values(LinkCase{"LateAndCutInTwo", {.delay = milliseconds(270), .cut_gap = milliseconds(50)},
                               milliseconds(700)},
                      LinkCase{"CutInTwoFarApart", {.cut_gap = milliseconds(400)}, milliseconds(900)},
                      LinkCase{"ThirtyMillisecondsAByte", {.byte_gap = milliseconds(30)}, milliseconds(7500)}),
    CaseName{});

// doom clears the screen: its cursor is home, and the answer to "where is
// it?" is ESC [ 1 ; 1 R, the very shape of F3. Coming after the launcher
// gave up waiting, it still belongs to the question: the fresh title's
// demo question is not answered.
TEST(LateAnswer, AfterACommandItIsNoKey) {
    PtySession session({.env = {{"KSTRLHOP_FAKE_MESS", "printf '\\033[H\\033[2J'"}}});
    ASSERT_TRUE(wait_for_title(session));
    session.answer_with({.delay = milliseconds(800)});
    session.send(keys::f1);
    ASSERT_TRUE(session.wait_for_runs(1));
    ASSERT_TRUE(wait_for_title(session));
    session.pump(milliseconds(1200));
    EXPECT_TRUE(screen_reads(session, title_screen())) << session.screen_dump();
    EXPECT_EQ(session.bells(), 0);
    session.answer_with({});
    press_and_expect_farewell(session, keys::f10);
}

// st answers ESC [ 6 n but not ESC [ 5 n: its report is used all the same,
// and the field follows the batch file's lines.
TEST(NoStatusAnswer, TheCursorReportIsUsed) {
    PtySession session({.answers = {.no_status_answer = true}});
    ASSERT_TRUE(wait_for_title(session));
    session.send("y");
    ScreenText expected = title_screen();
    expected[4] = std::string(text::demo_question) + "YES";
    expected[5] = "DEMO1.LMP";
    expected[6] = "DEMO2.LMP";
    expected[7] = field_text(text::filename_prompt, "");
    EXPECT_TRUE(session.wait_for("the field below the listing", [&] { return screen_reads(session, expected); }));
    session.send("demo2\r");
    EXPECT_TRUE(session.wait_for_row(10, text::confirmation));
    press_and_expect_run(session, "\r", {call("doom -playdemo demo2")});
}

}  // namespace
}  // namespace e2e
