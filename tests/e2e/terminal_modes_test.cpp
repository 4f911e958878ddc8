// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The terminal modes a command leaves on: after every command the launcher
// sets those its output relies on and turns off those that would send it
// bytes; at the end the player gets back the modes the terminal had.
#include "pty_session.h"
#include "shown_bytes.h"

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
                                           ModeCase{"ReverseScreen", "\\033[?5h", 5, false},
                                           ModeCase{"CursorKeysNormal", "\\033[?1l", 1, true},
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

// Terminfo's key strings describe the keys in keypad-transmit mode: it is
// on while the launcher reads keys, off while a command has the terminal
// and after the end.
TEST(KeypadTest, TransmitModeIsOnWhileTheLauncherReadsKeys) {
    PtySession session({.hold_commands = true});
    ASSERT_TRUE(wait_for_title(session));
    EXPECT_EQ(session.dec_mode(1), true);
    ASSERT_TRUE(start_doom_with_f1(session));
    EXPECT_TRUE(session.wait_for("keypad transmit off for the command", [&] { return session.dec_mode(1) == false; }));
    session.release_command();
    ASSERT_TRUE(wait_for_title(session));
    EXPECT_TRUE(session.wait_for("keypad transmit on again", [&] { return session.dec_mode(1) == true; }));
    press_and_expect_farewell(session, keys::f10);
    EXPECT_EQ(session.dec_mode(1), false);
}

// st sends ESC [ P for Delete outside keypad-transmit mode: it is no F1
// (st's table says nothing of it), and the title stays. In keypad-transmit
// mode its Delete is ESC [ 3 ~, which edits a field.
TEST(KeypadTest, StsDeleteIsNoF1) {
    PtySession session({.env = {{"TERM", "st-256color"}}});
    ASSERT_TRUE(wait_for_title(session));
    session.send("\x1b[P");
    session.pump(std::chrono::milliseconds(200));
    EXPECT_TRUE(screen_reads(session, title_screen())) << session.screen_dump();
    EXPECT_TRUE(session.fake_calls().empty());
    ASSERT_TRUE(reach_demo_name_field(session));
    session.send("abc\x1b[D\x1b[D\x1b[3~");
    EXPECT_TRUE(session.wait_for_row(11, "Demo name:? ac"));
}

// A command that switches the terminal to 8-bit controls (S8C1T) has its
// answers and keys come as C1 bytes: the launcher reads them all the same,
// asks the terminal for 7-bit controls again (S7C1T, which it never sends
// to a terminal that did not speak 8-bit ones: st and urxvt would show its
// "F"), and the field follows the batch file's lines.
TEST(ControlsTest, AfterACommandAnswersComeInSevenBitControlsAgain) {
    PtySession session({.env = {{"KSTRLHOP_FAKE_MESS", mess("\\033 G")}}});
    ASSERT_TRUE(wait_for_title(session));
    session.send("y");
    EXPECT_TRUE(session.wait_for_row(8, field_text(text::filename_prompt, "")));
    EXPECT_EQ(session.bells(), 0);
    EXPECT_EQ(occurrences(session.output(), "\x1b F"), 1u);
    session.send("d\r");
    EXPECT_TRUE(session.wait_for_row(10, text::confirmation));
    press_and_expect_run(session, "\r", {call("doom -playdemo d")});
}

// What a command left on is reset before the launcher asks where the
// cursor is: new-line mode and reverse screen off among the launcher's
// modes, and the whole screen as the scroll region with the cursor kept in
// place (origin mode with a scroll region would count the answer's rows
// from the margin, as xterm does). A terminal in 7-bit controls is never
// sent S7C1T.
TEST(ControlsTest, ModesAreResetBeforeTheCursorIsAsked) {
    PtySession session;
    ASSERT_TRUE(run_doom_with_f1(session));
    const std::string& out = session.output();
    const std::size_t question = out.rfind("\x1b[6n");
    // The command was handed the terminal with keypad transmit off (rmkx).
    const std::size_t handed_over = out.rfind("\x1b>", question);
    ASSERT_NE(handed_over, std::string::npos);
    const std::string after_the_command = out.substr(handed_over, question - handed_over);
    for (const std::string_view reset : {"\x1b[20l", "\x1b[?5l", "\x1b" "7\x1b[r\x1b" "8"}) {
        EXPECT_NE(after_the_command.find(reset), std::string::npos)
            << support::shown_bytes(reset) << " not sent before the question";
    }
    EXPECT_EQ(out.find("\x1b F"), std::string::npos);
}

// A command that leaves origin mode on with a scroll region: output goes on
// where it left the cursor, not at a row counted from its margin.
TEST(ControlsTest, OriginModeWithAScrollRegionIsNoMargin) {
    PtySession session({.env = {{"KSTRLHOP_FAKE_MESS", mess("\\033[6;20r\\033[?6h\\033[3;1Hthree\\n")}}});
    ASSERT_TRUE(wait_for_title(session));
    session.send("y");
    EXPECT_TRUE(session.wait_for_row(8, "three"));
    EXPECT_TRUE(session.wait_for_row(9, field_text(text::filename_prompt, "")));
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
