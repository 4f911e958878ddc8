// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// Taking the terminal back after a command: output goes on where the
// command left the cursor, whatever was typed meanwhile, whatever the
// command asked or left behind, and in windows taller than the launcher's
// screen; and a window that grows does not move the launcher's rows.
#include <algorithm>

#include "pty_session.h"

namespace e2e {
namespace {

using e2e::PrintTo;
using std::chrono::milliseconds;

// The bytes xterm sends for the keys whose shape is the cursor report's.
constexpr std::string_view shift_f3 = "\x1b[1;2R";
constexpr std::string_view ctrl_f3 = "\x1b[1;5R";

// How the screen reads after "y" at the demo question, when the batch file
// printed `lines` below its two demo names and the field follows them.
ScreenText demo_road(const std::vector<std::string>& lines, int rows = 25) {
    ScreenText screen = title_screen(rows);
    screen[4] = std::string(text::demo_question) + "YES";
    screen[5] = "DEMO1.LMP";
    screen[6] = "DEMO2.LMP";
    std::size_t row = 7;
    for (const std::string& line : lines) screen.at(row++) = line;
    screen.at(row) = field_text(text::filename_prompt, "");
    return screen;
}

Position filename_cursor(int row) { return {row, static_cast<int>(text::filename_prompt.size()) + 1}; }

bool wait_for_screen(PtySession& session, std::string_view what, const ScreenText& expected) {
    return session.wait_for(what, [&] { return screen_reads(session, expected); });
}

struct TypedCase {
    std::string name;
    std::string key;
};

class KeyOfTheReportsShape : public ::testing::TestWithParam<TypedCase> {};

// xterm's Shift+F3 and Ctrl+F3 look like the answer to "where is the
// cursor?": typed while the batch file runs, they are keys that the field
// ignores, and the field follows the batch file's lines. (The terminal
// echoes the key as the batch file runs, ESC as ^[; the field goes on
// behind that.)
TEST_P(KeyOfTheReportsShape, TypedWhileTheBatchFileRunsIsNoCursorReport) {
    PtySession session({.hold_commands = true});
    ASSERT_TRUE(wait_for_title(session));
    session.send("y");
    ASSERT_TRUE(session.wait_for_runs(1));
    session.send(GetParam().key);
    // The terminal hands typed bytes on to its input queue a moment later.
    session.pump(milliseconds(50));
    session.release_command();
    const std::string echo = "^[" + GetParam().key.substr(1);
    ScreenText expected = demo_road({});
    expected[7] = echo + expected[7];
    ASSERT_TRUE(wait_for_screen(session, "the field below the batch file's lines", expected));
    const int field_column = static_cast<int>(echo.size() + text::filename_prompt.size()) + 1;
    EXPECT_TRUE(session.wait_for("the field's cursor", [&] { return session.cursor() == Position{8, field_column}; }));
    session.send("demo3\r");
    EXPECT_TRUE(session.wait_for_row(8, echo + field_text(text::filename_prompt, "demo3")));
    EXPECT_TRUE(session.wait_for_row(10, text::confirmation));
    EXPECT_EQ(session.bells(), 0);
}

// The same key typed while doom runs answers the next question: at the demo
// question every extended key means NO. (doom leaves the cursor on row 3,
// where the terminal's answer to the launcher spells no key.)
TEST_P(KeyOfTheReportsShape, TypedWhileDoomRunsIsAKey) {
    PtySession session({.env = {{"KSTRLHOP_FAKE_MESS", "printf '\\n\\n'"}}, .hold_commands = true});
    ASSERT_TRUE(start_doom_with_f1(session));
    session.send(GetParam().key);
    session.pump(milliseconds(50));
    session.release_command();
    EXPECT_TRUE(session.wait_for_row(5, std::string(text::demo_question) + "NO", milliseconds(5000)));
    EXPECT_TRUE(session.wait_for_row(6, text::episode_prompt));
    EXPECT_EQ(session.row(1).find("Kestrel"), 27u);
    press_and_expect_farewell(session, keys::f10);
}

INSTANTIATE_TEST_SUITE_P(Xterm, KeyOfTheReportsShape,
                         ::testing::Values(TypedCase{"ShiftF3", std::string(shift_f3)},
                                           TypedCase{"CtrlF3", std::string(ctrl_f3)}),
                         CaseName{});

// A batch file that asks the terminal where the cursor is, and never reads
// the answer: that stale answer is not the launcher's. (It turns echo off,
// as a program that asks does, so the answer does not show.)
TEST(CommandsOwnQuestion, ItsAnswerIsNotTakenForTheLaunchers) {
    PtySession session(
        {.env = {{"KSTRLHOP_FAKE_MESS", "stty -echo; printf '\\033[6n'; printf 'one\\ntwo\\nthree\\n'"}}});
    ASSERT_TRUE(wait_for_title(session));
    session.send("y");
    EXPECT_TRUE(wait_for_screen(session, "the field below the batch file's lines", demo_road({"one", "two", "three"})));
    EXPECT_TRUE(session.wait_for("the field's cursor", [&] { return session.cursor() == filename_cursor(11); }));
    EXPECT_EQ(session.bells(), 0);
}

// In a window taller than 25 rows, a batch file whose output ends below row
// 25 has everything moved up until its last line is just above the field on
// row 24, as on a 25-row screen; nothing is left below row 25.
TEST(TallWindow, TheFieldFollowsOutputThatEndedBelowRow25) {
    const ScreenSize tall{80, 40};
    PtySession session({.size = tall, .env = {{"KSTRLHOP_FAKE_MESS", "seq -f 'line %g' 1 28"}}});
    ASSERT_TRUE(wait_for_title(session));
    session.send("y");
    ScreenText expected(static_cast<std::size_t>(tall.rows));
    for (int row = 1; row <= 23; ++row) expected[static_cast<std::size_t>(row - 1)] = "line " + std::to_string(row + 5);
    expected[23] = field_text(text::filename_prompt, "");
    EXPECT_TRUE(wait_for_screen(session, "the field below line 28 on row 24", expected));
    EXPECT_TRUE(session.wait_for("the field's cursor", [&] { return session.cursor() == filename_cursor(24); }));
    // From here on rows 1 to 24 scroll as on any screen.
    session.send("x\r");
    EXPECT_TRUE(session.wait_for_row(23, text::confirmation));
    EXPECT_EQ(session.row(21), field_text(text::filename_prompt, "x"));
    EXPECT_EQ(session.row(20), "line 28");
    EXPECT_EQ(session.row(25), "");
}

// Enter typed while the batch file runs, under the player's line settings
// (which make LF of the CR it sends), ends the field all the same: keys
// that waited while a command had the terminal are read as they were
// typed. (The terminal echoes them as the batch file runs.)
TEST(TypedAhead, EnterTypedWhileTheBatchFileRunsEndsTheField) {
    PtySession session({.hold_commands = true});
    ASSERT_TRUE(wait_for_title(session));
    session.send("y");
    ASSERT_TRUE(session.wait_for_runs(1));
    session.send("demo1\r");
    session.pump(milliseconds(50));
    session.release_command();
    EXPECT_TRUE(session.wait_for_row(9, field_text(text::filename_prompt, "demo1")));
    EXPECT_TRUE(session.wait_for_row(11, text::confirmation));
    EXPECT_EQ(session.bells(), 0);
    session.send("\r");
    ASSERT_TRUE(session.wait_for_runs(2));
    EXPECT_EQ(session.fake_calls().back(), call("doom -playdemo demo1"));
    session.release_command();
}

// In a window whose size is unknown (0 x 0) the launcher's 25 rows are the
// window: a batch file whose output ended below them has it all moved up
// until its cursor is on row 25, and the field follows its last line as on
// a 25-row screen (row 25 gets a line break first).
TEST(UnknownSize, OutputBelowRow25MovesUpWithTheLaunchersRows) {
    PtySession session({.size = {80, 26},
                        .env = {{"KSTRLHOP_FAKE_MESS", "seq -f 'line %g' 1 19"}},
                        .reported_size = ScreenSize{0, 0}});
    ASSERT_TRUE(wait_for_title(session));
    session.send("y");
    EXPECT_TRUE(session.wait_for_row(24, field_text(text::filename_prompt, "")));
    EXPECT_EQ(session.row(23), "line 19");
    EXPECT_EQ(session.row(22), "line 18");
    EXPECT_EQ(session.row(25), "");
}

// urxvt and GNU screen move the whole screen up when a window that grew
// shrinks again. The launcher's output follows its rows where they went:
// the echo lands behind its prompt, and a field being typed goes on where
// it now is.
TEST(ResizeMovingUp, TheOutputFollowsTheRows) {
    PtySession session;
    ASSERT_TRUE(wait_for_title(session));
    session.send("n");
    ASSERT_TRUE(session.wait_for_row(6, text::episode_prompt));
    session.resize({80, 35});
    session.pump(milliseconds(50));
    session.resize_moving_up({80, 25}, 3);
    session.pump(milliseconds(50));
    session.send("1");
    EXPECT_TRUE(session.wait_for_row(3, "Type in episode #[1-3]=1    KNEE DEEP IN THE DEAD"));
    EXPECT_TRUE(session.wait_for_row(4, text::level_prompt));
    EXPECT_EQ(session.row(2), std::string(text::demo_question) + "NO");
    session.send("1");
    ASSERT_TRUE(session.wait_for_row(4, "Type in level #[1-9]=1      HANGER"));
    session.send("3");
    ASSERT_TRUE(session.wait_for_row(8, text::demo_name_prompt.substr(0, text::demo_name_prompt.size() - 1)));
    session.send("ab");
    ASSERT_TRUE(session.wait_for_row(8, field_text(text::demo_name_prompt, "ab")));
    session.resize({80, 30});
    session.pump(milliseconds(50));
    session.resize_moving_up({80, 25}, 2);
    session.pump(milliseconds(50));
    session.send("c\r");
    EXPECT_TRUE(session.wait_for_row(6, field_text(text::demo_name_prompt, "abc")));
    EXPECT_TRUE(session.wait_for_row(7, text::serial_question));
}

struct HalfReadCase {
    std::string name;
    std::string key;  // pressed while the game reads one byte, its Esc
};

class HalfReadKey : public ::testing::TestWithParam<HalfReadCase> {};

// A game that reads one byte and ends while a key is pressed leaves the
// rest of that key's sequence unread: it is dropped, not typed into the
// next questions.
TEST_P(HalfReadKey, ItsRestIsDropped) {
    PtySession session({.env = {{"KSTRLHOP_FAKE_MESS", "stty raw -echo; dd bs=1 count=1 >/dev/null 2>&1"}}});
    ASSERT_TRUE(start_doom_with_f1(session));
    session.send(GetParam().key);
    ASSERT_TRUE(wait_for_title(session));
    // Nothing answers the demo question until a key is typed.
    session.pump(milliseconds(300));
    EXPECT_TRUE(screen_reads(session, title_screen())) << session.screen_dump();
    session.send("n");
    EXPECT_TRUE(session.wait_for_row(5, std::string(text::demo_question) + "NO"));
    EXPECT_TRUE(session.wait_for_row(6, text::episode_prompt));
    EXPECT_EQ(session.row(7), "");
    EXPECT_EQ(session.bells(), 0);
    EXPECT_EQ(session.fake_calls().size(), 1u);
    press_and_expect_farewell(session, keys::f10);
}

INSTANTIATE_TEST_SUITE_P(Xterm, HalfReadKey,
                         ::testing::Values(HalfReadCase{"F10", std::string(keys::f10)},
                                           HalfReadCase{"F1", std::string(keys::f1)},
                                           HalfReadCase{"CtrlF1", std::string(keys::ctrl_f1)}),
                         CaseName{});

struct AlternateCase {
    std::string name;
    std::string mess;  // what the command does to the terminal
};

class AlternateScreen : public ::testing::TestWithParam<AlternateCase> {};

// After every command the launcher leaves an alternate screen the command
// may have left on by entering one and leaving it at once (the terminal's
// smcup and rmcup, here xterm's): never the leaving alone, which in tmux
// moves the cursor to where an earlier program entered one even when none
// is on. Whatever the command did, every CSI ? 1049 l but the command's own
// comes right behind the launcher's CSI ? 1049 h.
TEST_P(AlternateScreen, IsLeftByEnteringAndLeavingAtOnce) {
    constexpr std::string_view enter = "\x1b[?1049h\x1b[22;0;0t";
    constexpr std::string_view leave = "\x1b[?1049l\x1b[23;0;0t";
    PtySession session({.env = {{"KSTRLHOP_FAKE_MESS", GetParam().mess}}});
    ASSERT_TRUE(run_doom_with_f1(session));
    const std::string& out = session.output();
    const std::string both = std::string(enter) + std::string(leave);
    EXPECT_EQ(occurrences(out, both), 1u);
    EXPECT_EQ(occurrences(out, "\x1b[?1049l"), 1u + occurrences(GetParam().mess, "1049l"));
    EXPECT_EQ(session.cell(2, 1), (Cell{U'P', 7, 0}));
}

INSTANTIATE_TEST_SUITE_P(Commands, AlternateScreen,
                         ::testing::Values(AlternateCase{"LeftOff", ""},
                                           AlternateCase{"EnteredAndLeft", "printf '\\033[?1049h\\033[?1049l'"},
                                           AlternateCase{"LeftOn", "printf '\\033[?1049h\\033[5;5Hgame screen'"}),
                         CaseName{});

struct ResizeStep {
    ScreenSize size;
    int moving_up = 0;  // rows the terminal moves the whole screen up as it resizes
};

struct ResizeCase {
    std::string name;
    std::vector<ResizeStep> steps;  // one after the other
};

class ResizeWithScrollback : public ::testing::TestWithParam<ResizeCase> {};

// A terminal with scrollback pulls saved rows back in at the top when its
// window grows (xterm, urxvt, GNU screen; libvterm here), which moves the
// launcher's rows down: they stay there, below the player's earlier lines,
// and the echo lands behind its prompt, not in the banner. When the window
// shrinks again, urxvt and GNU screen push the rows at the top out again
// (moving the whole screen up), and the title is back at the top whole; a
// terminal that cuts the window's bottom rows instead (xterm) has the
// launcher's rows moved up until they fit.
TEST_P(ResizeWithScrollback, TheLaunchersRowsStayWhole) {
    PtySession session(
        {.program = "/bin/sh", .args = {"-c", "seq 1 40; exec \"$0\"", KSTRLHOP_BINARY}, .scrollback = true});
    ASSERT_TRUE(wait_for_title(session));
    session.send("n");
    ASSERT_TRUE(session.wait_for_row(6, text::episode_prompt));
    for (const ResizeStep& step : GetParam().steps) {
        if (step.moving_up > 0) {
            session.resize_moving_up(step.size, step.moving_up);
        } else {
            session.resize(step.size);
        }
        session.pump(milliseconds(50));
    }
    session.send("1");
    // The rows the window has beyond 25 hold the last lines seq wrote that
    // had scrolled away (16 of its 40 lines did).
    const int above = session.size().rows - 25;
    ScreenText expected;
    for (int line = 17 - above; line <= 16; ++line) expected.push_back(std::to_string(line));
    ScreenText title = title_screen();
    title[4] = std::string(text::demo_question) + "NO";
    title[5] = "Type in episode #[1-3]=1    KNEE DEEP IN THE DEAD";
    title[6] = text::level_prompt;
    expected.insert(expected.end(), title.begin(), title.end());
    EXPECT_TRUE(wait_for_screen(session, "the echo behind its prompt", expected));
    session.send("1");
    EXPECT_TRUE(session.wait_for_row(above + 7, "Type in level #[1-9]=1      HANGER"));
    EXPECT_TRUE(session.wait_for_row(above + 8, text::skill_prompt));
    EXPECT_EQ(session.row(above + 1).find("Kestrel"), 27u);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ResizeWithScrollback,
    ::testing::Values(ResizeCase{"Grows", {{{100, 30}}}}, ResizeCase{"GrowsTwice", {{{80, 27}}, {{100, 30}}}},
                      ResizeCase{"ShrinksAndGrowsAgain", {{{80, 24}}, {{80, 25}}}},
                      ResizeCase{"GrowsThenShrinksMovingUp", {{{80, 35}}, {{80, 25}, 10}}},
                      ResizeCase{"GrowsThenShrinksFromTheBottom", {{{80, 35}}, {{80, 25}}}},
                      ResizeCase{"GrowsThenShrinksHalfMovingUp", {{{80, 35}}, {{80, 30}, 5}, {{80, 25}}}}),
    CaseName{});

}  // namespace
}  // namespace e2e
