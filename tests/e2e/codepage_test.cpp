// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// Typed text is code page 437 inside the launcher and the locale's own
// encoding outside it: on the screen and in the command lines it runs.
#include "pty_session.h"

namespace e2e {
namespace {

TEST(CodePageTest, ANameWithAnAccentIsShownAndRunAsTyped) {
    PtySession session;
    ASSERT_TRUE(wait_for_title(session));
    session.send("y");
    ASSERT_TRUE(session.wait_for_row(8, "FILENAME:?"));
    session.send("d\xc3\xa9mo \xe2\x96\x91\r");  // "démo ░" in UTF-8
    ASSERT_TRUE(session.wait_for_row(10, text::confirmation));
    EXPECT_EQ(session.row(8), "FILENAME:? d\xc3\xa9mo \xe2\x96\x91");
    session.send("\r");
    ASSERT_TRUE(session.wait_for("the playback to run", [&] { return session.fake_calls().size() == 2; }));
    EXPECT_EQ(session.fake_calls().back(), (FakeCall{"doom", {"-playdemo", "d\xc3\xa9mo", "\xe2\x96\x91"}}));
}

TEST(CodePageTest, ACharacterWithoutACodePageFormRingsTheBell) {
    PtySession session;
    ASSERT_TRUE(wait_for_title(session));
    ASSERT_TRUE(reach_demo_name_field(session));
    session.send(
        "a\xe2\x82\xac"
        "b");  // the euro sign has no form
    ASSERT_TRUE(session.wait_for_row(11, "Demo name:? ab"));
    EXPECT_EQ(session.bells(), 1);
}

// LANG unset, as over ssh, on a UTF-8 terminal: the C locale. Nothing past
// ASCII has a form there, so é (two bytes, one cell) rings once and is not
// taken: what the field shows is what runs.
TEST(CodePageTest, InTheCLocaleACharacterPastAsciiRingsAndIsNotTaken) {
    PtySession session({.unset = {"LANG", "LC_ALL", "LC_CTYPE"}});
    ASSERT_TRUE(wait_for_title(session));
    ScreenText screen = title_screen();
    ASSERT_TRUE(walk(session, screen, {answer_no_to_demo(), pick_episode(1), pick_level(1, "HANGER"), pick_skill(3)}));
    Step typed = enter_demo_name("ab");
    typed.keys =
        "a\xc3\xa9"
        "b\r";
    ASSERT_TRUE(walk(session, screen, {typed, answer_serial(false)}));
    EXPECT_EQ(session.bells(), 1);
    press_and_expect_run(session, keys::enter, {call("doom -devparm -wart 1 1 -skill 3 -record ab")});
}

}  // namespace
}  // namespace e2e
