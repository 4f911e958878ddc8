// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The terminal modes a command leaves on: after every command the launcher
// sets those its output relies on and turns off those that would send it
// bytes; at the end the player gets back the modes the terminal had.
#include "pty_session.h"

namespace e2e {
namespace {

using e2e::PrintTo;

std::string mess(std::string_view sequence) { return "printf '" + std::string(sequence) + "'"; }

struct ModeCase {
    std::string name;
    std::string mess;  // what the command sends
    int mode;          // a DEC private mode
    bool launcher_value;
};

class ModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeTest, AfterACommandTheLauncherHasItsOwnValue) {
    PtySession session({.env = {{"KSTRLHOP_FAKE_MESS", mess(GetParam().mess)}}});
    ASSERT_TRUE(run_doom_with_f1(session));
    EXPECT_EQ(session.dec_mode(GetParam().mode), GetParam().launcher_value);
    press_and_expect_farewell(session, keys::f10);
}

INSTANTIATE_TEST_SUITE_P(DecModes, ModeTest,
                         ::testing::Values(ModeCase{"Origin", "\\033[?6h", 6, false},
                                           ModeCase{"NoAutoWrap", "\\033[?7l", 7, true},
                                           ModeCase{"MousePresses", "\\033[?1000h", 1000, false},
                                           ModeCase{"MouseDrags", "\\033[?1002h", 1002, false},
                                           ModeCase{"MouseMoves", "\\033[?1003h", 1003, false},
                                           ModeCase{"FocusReports", "\\033[?1004h", 1004, false},
                                           ModeCase{"MouseUtf8", "\\033[?1005h", 1005, false},
                                           ModeCase{"MouseSgr", "\\033[?1006h", 1006, false},
                                           ModeCase{"MouseUrxvt", "\\033[?1015h", 1015, false},
                                           ModeCase{"BracketedPaste", "\\033[?2004h", 2004, false}),
                         CaseName{});

TEST(ModeTest, AClickInAFieldTypesNothingAfterAGameTurnedMouseReportsOn) {
    PtySession session({.env = {{"KSTRLHOP_FAKE_MESS", mess("\\033[?1000h")}}});
    ASSERT_TRUE(run_doom_with_f1(session));
    ASSERT_TRUE(reach_demo_name_field(session));
    session.click(11, 20);
    session.send("x");
    EXPECT_TRUE(session.wait_for_row(11, "Demo name:? x"));
}

TEST(ModeTest, TheFieldShowsWhatItHoldsAfterAGameTurnedInsertModeOn) {
    PtySession session({.env = {{"KSTRLHOP_FAKE_MESS", mess("\\033[4h")}}});
    ASSERT_TRUE(run_doom_with_f1(session));
    ASSERT_TRUE(reach_demo_name_field(session));
    session.send("abc");
    ASSERT_TRUE(session.wait_for_row(11, "Demo name:? abc"));
    session.send("\x1b[D\x1b[DX");
    EXPECT_TRUE(session.wait_for_row(11, "Demo name:? aXc"));
    session.send("\r");
    ASSERT_TRUE(session.wait_for_row(12, text::serial_question));
}

struct CharacterSetCase {
    std::string name;
    std::string mess;
};

class CharacterSetTest : public ::testing::TestWithParam<CharacterSetCase> {};

// The title's letters stay letters after a game drew with line graphics.
TEST_P(CharacterSetTest, TheTitleIsTextAgainAfterACommandChoseLineDrawing) {
    PtySession session({.env = {{"KSTRLHOP_FAKE_MESS", mess(GetParam().mess)}}});
    ASSERT_TRUE(run_doom_with_f1(session));
    session.send("n");
    EXPECT_TRUE(session.wait_for_row(6, text::episode_prompt));
}

INSTANTIATE_TEST_SUITE_P(Sets, CharacterSetTest,
                         ::testing::Values(CharacterSetCase{"LineDrawingAsG0", "\\033(0"},
                                           CharacterSetCase{"ShiftedToLineDrawingInG1", "\\033)0\\016"}),
                         CaseName{});

// The shell had bracketed paste and focus reports on; the game turned
// mouse reports on and bracketed paste off. The launcher's own values hold
// after the game, the shell's come back at the end.
TEST(ModeTest, TheEndGivesThePlayerTheModesTheTerminalReportedAtStart) {
    PtySession session({.env = {{"KSTRLHOP_FAKE_MESS", mess("\\033[?1000h\\033[?2004l\\033[?7l")}},
                        .terminal_state = "\x1b[?2004h\x1b[?1004h"});
    ASSERT_TRUE(run_doom_with_f1(session));
    EXPECT_EQ(session.dec_mode(2004), false);
    EXPECT_EQ(session.dec_mode(1004), false);
    EXPECT_EQ(session.dec_mode(1000), false);

    press_and_expect_farewell(session, keys::f10);
    EXPECT_EQ(session.dec_mode(2004), true);
    EXPECT_EQ(session.dec_mode(1004), true);
    EXPECT_EQ(session.dec_mode(1000), false);
    EXPECT_EQ(session.dec_mode(7), true);
}

// A signal ends the launcher while a game's modes were on: the shell gets
// its own.
TEST(ModeTest, ASignalGivesThePlayerTheirModesToo) {
    PtySession session(
        {.env = {{"KSTRLHOP_FAKE_MESS", mess("\\033[?1003h\\033[?1006h")}}, .terminal_state = "\x1b[?2004h"});
    ASSERT_TRUE(run_doom_with_f1(session));
    kill(session.pid(), SIGTERM);
    EXPECT_EQ(session.wait_exit(), (ExitStatus{ExitStatus::Kind::signalled, SIGTERM}));
    EXPECT_EQ(session.dec_mode(1003), false);
    EXPECT_EQ(session.dec_mode(1006), false);
    EXPECT_EQ(session.dec_mode(2004), true);
}

}  // namespace
}  // namespace e2e
