// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The title screen as drawn in the terminal, and the hotkeys F1 and F10.
#include <sstream>

#include "pty_session.h"

namespace e2e {
namespace {

using e2e::PrintTo;

// ANSI palette indexes of the DOS colours the launcher uses.
namespace ansi {
// These follow ANSI order, not DOS order: DOS numbers blue 1 and yellow 14, while here blue is 4
// and yellow is 11, the bright half (8) plus 3.
constexpr int black = 0;
constexpr int blue = 4;
constexpr int light_grey = 7;
constexpr int yellow = 11;
}  // namespace ansi

using TitleScreenTest = LauncherTest;

TEST_F(TitleScreenTest, ShowsYellowOnBlueBannerAndGreyTextWithCursorHidden) {
    // The checks below look at the screen once without waiting, so drawing must have got this far
    // first.
    ASSERT_TRUE(session.wait_for("the cursor to hide", [&] { return !session.cursor_visible(); }));
    EXPECT_TRUE(screen_reads(session, title_screen())) << session.screen_dump();

    // 27 spaces, 24 characters of text and 28 spaces make 79 columns, so the banner stops one
    // short of the right edge.
    const std::u32string banner = std::u32string(27, U' ') + U"Kestrelhopperdeluxe v1.2" + std::u32string(28, U' ');
    // Collects each mismatching cell, so that one failed run lists them all instead of stopping at
    // the first.
    std::ostringstream wrong;
    for (int c = 1; c <= 79; ++c) {
        // Screen columns count from 1 and the string from 0: column 28 is compared with
        // banner[27], the "K".
        const Cell expected{banner[static_cast<std::size_t>(c - 1)], ansi::yellow, ansi::blue};
        if (session.cell(1, c) != expected) wrong << "row 1 col " << c << ": " << session.cell(1, c) << "\n";
    }
    for (int r = 1; r <= 25; ++r) {
        // Row 1 joins in only at column 80, the cell the banner leaves out; the other rows are
        // checked from column 1. Only colours matter here, as the text was compared above.
        for (int c = r == 1 ? 80 : 1; c <= 80; ++c) {
            const Cell seen = session.cell(r, c);
            if (seen.fg != ansi::light_grey || seen.bg != ansi::black)
                wrong << "row " << r << " col " << c << ": " << seen << "\n";
        }
    }
    EXPECT_EQ(wrong.str(), "") << "cells in the wrong colours (banner: yellow 11 on blue 4, else grey 7 on black 0)";
}

struct HotkeyCase {
    std::string name;
    // A view, not a copy: the key bytes must outlive the case tables.
    std::string_view key;
};

const HotkeyCase f1_keys[] = {
    {"F1", keys::f1}, {"ShiftF1", keys::shift_f1}, {"CtrlF1", keys::ctrl_f1}, {"AltF1", keys::alt_f1}};
const HotkeyCase f10_keys[] = {
    {"F10", keys::f10}, {"ShiftF10", keys::shift_f10}, {"CtrlF10", keys::ctrl_f10}, {"AltF10", keys::alt_f10}};

using F1Test = LauncherTestWithParam<HotkeyCase>;

TEST_P(F1Test, AtTheDemoQuestionRunsPlainDoomThenTitle) { press_and_expect_plain_doom(session, GetParam().key); }

// A game fully prepared, with a demo to record, must not leak into the F1 run.
TEST_P(F1Test, AtTheConfirmationRunsPlainDoomThenTitle) {
    // These answers lead to the confirmation with episode, level, skill and demo name all set, so
    // anything carried over would show up as arguments of the F1 run.
    ASSERT_TRUE(walk(session, screen,
                     {answer_no_to_demo(), pick_episode(1), pick_level(1, "HANGER"), pick_skill(3),
                      enter_demo_name("abc"), answer_serial(false)}));
    press_and_expect_plain_doom(session, GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(AnyModifier, F1Test, ::testing::ValuesIn(f1_keys), CaseName{});

using F10Test = LauncherTestWithParam<HotkeyCase>;

TEST_P(F10Test, AtTheDemoQuestionSaysFarewellAndRestoresTheTerminal) {
    press_and_expect_farewell(session, GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(AnyModifier, F10Test, ::testing::ValuesIn(f10_keys), CaseName{});

// F1 and F10 as terminals other than xterm send them with modifiers, read
// through their own terminfo entries; F11, and the keys that share its bytes,
// are no hotkey.
struct TerminalKeyCase {
    // Forms part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    std::string term;
    std::string key;
    // With answers_no the key counts as a NO to the demo question and no command runs.
    enum class Outcome { plain_doom, farewell, answers_no } outcome;
};

// Has no ready-made session: TERM differs by case and must be in the environment when the launcher
// starts, so the test body builds its own.
class TerminalKeyTest : public ::testing::TestWithParam<TerminalKeyCase> {};

TEST_P(TerminalKeyTest, AtTheDemoQuestion) {
    PtySession session({.env = {{"TERM", GetParam().term}}});
    ASSERT_TRUE(wait_for_title(session));
    switch (GetParam().outcome) {
        case TerminalKeyCase::Outcome::plain_doom: press_and_expect_plain_doom(session, GetParam().key); break;
        case TerminalKeyCase::Outcome::farewell: press_and_expect_farewell(session, GetParam().key); break;
        case TerminalKeyCase::Outcome::answers_no: {
            ScreenText screen = title_screen();
            // The case's bytes stand in for the usual key of this step, and the walk then expects
            // the same screen as after any other NO.
            Step key = answer_no_to_demo(GetParam().key);
            EXPECT_TRUE(walk(session, screen, {key}));
            EXPECT_TRUE(session.fake_calls().empty());
            break;
        }
    }
}

using Outcome = TerminalKeyCase::Outcome;
// The same key can differ by terminal and modifier: in the rxvt rows Ctrl ends the sequence in ^
// instead of ~, and Alt puts one more ESC in front. ESC [ 34 ~ has to end the launcher under all
// three TERM values.
const TerminalKeyCase terminal_keys[] = {
    {"rxvt_Shift_F3", "rxvt-unicode", "\x1b[25~", Outcome::answers_no},
    {"rxvt_F11_or_Shift_F1", "rxvt-unicode", "\x1b[23~", Outcome::answers_no},
    {"rxvt_Ctrl_F1", "rxvt-unicode", "\x1b[11^", Outcome::plain_doom},
    {"rxvt_Alt_F1", "rxvt-unicode", "\x1b\x1b[11~", Outcome::plain_doom},
    {"rxvt_Shift_F10", "rxvt-unicode", "\x1b[34~", Outcome::farewell},
    {"rxvt_Ctrl_F10", "rxvt-unicode", "\x1b[21^", Outcome::farewell},
    {"rxvt_Ctrl_Shift_F10", "rxvt-unicode", "\x1b[34^", Outcome::farewell},
    {"rxvt_Alt_F10", "rxvt-unicode", "\x1b\x1b[21~", Outcome::farewell},
    {"linux_Shift_F10", "linux", "\x1b[34~", Outcome::farewell},
    {"linux_Shift_F3", "linux", "\x1b[25~", Outcome::answers_no},
    {"xterm_vt220_Ctrl_F10", "xterm-vt220", "\x1b[34~", Outcome::farewell},
};

INSTANTIATE_TEST_SUITE_P(OtherTerminals, TerminalKeyTest, ::testing::ValuesIn(terminal_keys), CaseName{});

TEST(TypeAheadTest, KeysTypedWhileACommandRunsAnswerTheNextQuestion) {
    PtySession session({.hold_commands = true});
    ASSERT_TRUE(wait_for_title(session));
    session.send(keys::f1);
    // Without this wait the "n" could arrive before the command has started, and would then not be
    // typed ahead at all.
    ASSERT_TRUE(session.wait_for_runs(1));
    session.send("n");
    // Gives the "n" time to arrive while the command is still held; releasing it at once could let
    // the launcher be back first.
    session.pump(std::chrono::milliseconds(50));
    session.release_command();

    ScreenText answered = title_screen();
    // Indexes count from 0, so entry 4 is screen row 5 and the episode prompt lands on row 6.
    answered[4] = std::string(text::demo_question) + "NO";
    answered[5] = text::episode_prompt;
    EXPECT_TRUE(session.wait_for("the fresh title screen to take the typed \"n\"",
                                 [&] { return screen_reads(session, answered); }));
    // Exactly one run: the typed "n" answered the question and started nothing more.
    EXPECT_EQ(session.fake_calls(), std::vector<FakeCall>{call("doom")});
}

struct ChangeInfoCase {
    std::string name;
    std::string key;
};
using ChangeInfoTest = LauncherTestWithParam<ChangeInfoCase>;

// Other keys at the confirmation do nothing; C starts over without running the prepared game.
TEST_P(ChangeInfoTest, BringsBackTheTitleWithoutRunningAnything) {
    ASSERT_TRUE(walk(session, screen,
                     {answer_no_to_demo(), pick_episode(1), pick_level(1, "HANGER"), pick_skill(3), enter_demo_name(""),
                      answer_serial(false)}));
    // No check follows the "x" directly; the bell count and the empty call list further down cover
    // it together with C.
    session.send("x");
    session.send(GetParam().key);
    ASSERT_TRUE(wait_for_title(session));
    EXPECT_EQ(session.bells(), 0);

    // The expected screen still holds the answers given before C, so it has to start over along
    // with the launcher.
    screen = title_screen();
    // Answering a question shows that the new title really takes input and is not just drawn.
    EXPECT_TRUE(walk(session, screen, {answer_no_to_demo()}));
    EXPECT_EQ(session.fake_calls(), std::vector<FakeCall>{});
}

INSTANTIATE_TEST_SUITE_P(EitherCase, ChangeInfoTest,
                         ::testing::Values(ChangeInfoCase{"UpperC", "C"}, ChangeInfoCase{"LowerC", "c"}), CaseName{});

}  // namespace
}  // namespace e2e
