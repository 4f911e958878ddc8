// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// How the launcher ends when things go wrong, and which COMSPEC entries count.
#include "pty_session.h"

namespace e2e {
namespace {

using e2e::PrintTo;

TEST(FailureTest, MissingInterpreterGivesTheReportAndExitStatus1) {
  PtySession session({.env = {{"COMSPEC", "/nonexistent/shell"}}});
  ASSERT_TRUE(wait_for_title(session));
  session.send(keys::f1);
  expect_failure_report(session);
  press_any_key_and_expect_exit(session, 1);
  EXPECT_EQ(session.fake_calls(), std::vector<FakeCall>{});
}

struct BreakCase {
  std::string name;
  std::vector<Step> steps;  // from the title screen to the field
  int row;
  std::string_view prompt;
  std::string typed;
};
using BreakTest = LauncherTestWithParam<BreakCase>;

TEST_P(BreakTest, CtrlCInAFieldBreaksAndEndsWithStatus0) {
  const auto& field = GetParam();
  ASSERT_TRUE(walk(session, screen, field.steps));
  const auto calls_before = session.fake_calls();
  session.send(field.typed);
  ASSERT_TRUE(session.wait_for_row(field.row, field_text(field.prompt, field.typed)));

  session.send(keys::ctrl_c);
  screen[static_cast<std::size_t>(field.row - 1)] = std::string(field.prompt) + field.typed + "*Break*";
  screen[static_cast<std::size_t>(field.row)] = text::hit_any_key;
  EXPECT_TRUE(session.wait_for("*Break* and \"Hit any key...\"", [&] { return screen_reads(session, screen); }));
  press_any_key_and_expect_exit(session, 0);
  EXPECT_EQ(session.fake_calls(), calls_before);
}

INSTANTIATE_TEST_SUITE_P(
    BothFields, BreakTest,
    ::testing::Values(BreakCase{"DemoNameWithText",
                                {answer_no_to_demo(), pick_episode(1), pick_level(1, "HANGER"), pick_skill(3)},
                                11,
                                text::demo_name_prompt,
                                "ab"},
                      BreakCase{"EmptyFilename", {answer_yes_to_demo()}, 8, text::filename_prompt, ""}),
    CaseName{});

// True when the screen holds one line of text from row 1 (wrapped if it is wider than the screen).
bool shows_one_line(const PtySession& session) {
  const auto rows = session.rows();
  std::size_t used = 0;
  while (used < rows.size() && !rows[used].empty()) ++used;
  for (std::size_t r = used; r < rows.size(); ++r) {
    if (!rows[r].empty()) return false;
  }
  for (std::size_t r = 0; r + 1 < used; ++r) {
    if (rows[r].size() != static_cast<std::size_t>(session.size().cols)) return false;
  }
  return used > 0;
}

struct SmallTerminal {
  std::string name;
  ScreenSize size;
};
using SmallTerminalTest = ::testing::TestWithParam<SmallTerminal>;

TEST_P(SmallTerminalTest, IsRefusedWithOneLineAndExitStatus1) {
  PtySession session({.size = GetParam().size});
  EXPECT_EQ(session.wait_exit(), ExitStatus::exited_with(1));
  EXPECT_TRUE(shows_one_line(session)) << session.screen_dump();
  EXPECT_EQ(session.termios_now(), session.termios_at_spawn());
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminalTest,
                         ::testing::Values(SmallTerminal{"70x20", {70, 20}}, SmallTerminal{"79x25", {79, 25}},
                                           SmallTerminal{"80x23", {80, 23}}),
                         CaseName{});

TEST(TerminalSizeTest, EightyByTwentyFourIsEnough) {
  PtySession session({.size = {80, 24}});
  EXPECT_TRUE(wait_for_title(session));
}

struct ComspecCase {
  std::string name;
  std::map<std::string, std::string> env;
  FakeCall runs;
};
using ComspecTest = ::testing::TestWithParam<ComspecCase>;

// Only an entry named exactly COMSPEC replaces /bin/sh, and it gets "-c" and the line.
TEST_P(ComspecTest, F1RunsDoomThroughTheRightInterpreter) {
  PtySession session({.env = GetParam().env});
  ASSERT_TRUE(wait_for_title(session));
  press_and_expect_run(session, keys::f1, {GetParam().runs});
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ComspecTest,
    ::testing::Values(ComspecCase{"LongerNameIgnored", {{"COMSPECX", "/nonexistent"}}, call("doom")},
                      ComspecCase{"LowerCaseIgnored", {{"comspec", "/nonexistent"}}, call("doom")},
                      ComspecCase{"ExactNameUsed", {{"COMSPEC", KSTRLHOP_FAKES "/sersetup"}}, call("sersetup -c doom")}),
    CaseName{});

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

TEST(HitAnyKeyTest, KeysTypedDuringThePauseAreDropped) {
  PtySession session({.env = {{"COMSPEC", "/nonexistent/shell"}}});
  ASSERT_TRUE(wait_for_title(session));
  session.send(keys::f1);
  expect_failure_report(session);
  session.send("x");  // at once, within the pause
  session.pump(std::chrono::milliseconds(600));
  // Still waiting: the launcher's own settings are still on the terminal.
  EXPECT_NE(session.termios_now(), session.termios_at_spawn()) << "a key within the pause ended it";
  session.send("y");
  EXPECT_EQ(session.wait_exit(), ExitStatus::exited_with(1));
}

}  // namespace
}  // namespace e2e
