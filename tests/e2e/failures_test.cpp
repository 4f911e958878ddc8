// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// How the launcher ends when things go wrong, and which COMSPEC entries count.
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>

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

struct ReportedSize {
    std::string name;
    ScreenSize reported;  // on an 80 x 25 screen; 0 for a side the terminal does not know
    bool starts;
};
using UnknownSizeTest = ::testing::TestWithParam<ReportedSize>;

// A side the terminal does not know is taken as large enough; a side it
// knows must be. Either way the whole screen is given back as the scroll
// region at the end.
TEST_P(UnknownSizeTest, ASideOfZeroIsUnknownAndEnough) {
    PtySession session({.reported_size = GetParam().reported});
    if (!GetParam().starts) {
        EXPECT_EQ(session.wait_exit(), ExitStatus::exited_with(1));
        EXPECT_TRUE(shows_one_line(session)) << session.screen_dump();
        EXPECT_EQ(session.termios_now(), session.termios_at_spawn());
        return;
    }
    ASSERT_TRUE(wait_for_title(session));
    press_and_expect_farewell(session, keys::f10);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UnknownSizeTest,
                         ::testing::Values(ReportedSize{"Unknown", {0, 0}, true},
                                           ReportedSize{"OnlyColumnsKnown", {80, 0}, true},
                                           ReportedSize{"OnlyRowsKnown", {0, 25}, true},
                                           ReportedSize{"KnownColumnsTooFew", {70, 0}, false},
                                           ReportedSize{"KnownRowsTooFew", {0, 20}, false}),
                         CaseName{});

// The check is for DOS versions; a kernel's release number says nothing of
// them.
TEST(VersionTest, AnOldKernelReleaseStillStartsTheLauncher) {
    utsname machine{};
    uname(&machine);
    const std::string arch = machine.machine;
    if (std::system(("setarch " + arch + " --uname-2.6 true").c_str()) != 0) {
        GTEST_SKIP() << "setarch --uname-2.6 is not allowed here";
    }
    PtySession session({.program = "/usr/bin/setarch", .args = {arch, "--uname-2.6", KSTRLHOP_BINARY}});
    ASSERT_TRUE(wait_for_title(session));
    press_and_expect_farewell(session, keys::f10);
}

struct Shortage {
    std::string name;
    std::map<std::string, std::string> faults;
    std::string named;  // what the refusal names
};
using StartShortageTest = ::testing::TestWithParam<Shortage>;

// What cannot be had before the first screen is refused in one line that
// names it; the launcher never hangs, never aborts.
TEST_P(StartShortageTest, IsRefusedWithOneLineNamingIt) {
    PtySession session({.faults = GetParam().faults});
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited_with(1));
    EXPECT_TRUE(shows_one_line(session)) << session.screen_dump();
    EXPECT_NE(session.row(1).find(GetParam().named), std::string::npos) << session.row(1);
    EXPECT_EQ(session.termios_now(), session.termios_at_spawn());
}

INSTANTIATE_TEST_SUITE_P(Resources, StartShortageTest,
                         ::testing::Values(Shortage{"NoDescriptorForTheTerminal",
                                                    {{"KSTRLHOP_FAULT_DESCRIPTORS", "0"}},
                                                    "no file descriptor left to open the terminal"},
                                           Shortage{"NoDescriptorForItsDescription",
                                                    {{"KSTRLHOP_FAULT_DESCRIPTORS", "1"}},
                                                    "no file descriptor left to read the terminal's description"},
                                           Shortage{"NoDescriptorForTheSignalsNotes",
                                                    {{"KSTRLHOP_FAULT_NO_SIGNALFD", "1"}},
                                                    "no file descriptor left for the signals' notes"}),
                         CaseName{});

// Memory that cannot be had ends the launcher with the Out of memory
// report and status 1, never an abort: here the environment a command gets,
// copied when F1 starts doom.
TEST(MemoryShortageTest, IsTheOutOfMemoryReport) {
#ifdef KSTRLHOP_SANITIZED
    GTEST_SKIP() << "a sanitizer's allocator cannot be made short of memory from outside";
#endif
    std::map<std::string, std::string> large_environment;
    for (int i = 0; i < 10; ++i) large_environment["KSTRLHOP_BULK_" + std::to_string(i)] = std::string(120'000, 'x');
    PtySession session({.env = large_environment, .faults = {{"KSTRLHOP_FAULT_LARGEST_ALLOCATION", "100000"}}});
    ASSERT_TRUE(wait_for_title(session));
    session.send(keys::f1);
    expect_failure_report(session, "Out of memory");
    EXPECT_TRUE(session.fake_log().empty());
    press_any_key_and_expect_exit(session, 1);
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
                      ComspecCase{
                          "ExactNameUsed", {{"COMSPEC", KSTRLHOP_FAKES "/sersetup"}}, call("sersetup -c doom")}),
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
