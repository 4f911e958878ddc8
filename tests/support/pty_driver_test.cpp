// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The pseudo-terminal driver the end-to-end, soak and key tool tests and
// the benchmarks stand on: what a wrong answer here would hide from them.

#include <sys/wait.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "case_name.h"
#include "environment.h"
#include "screened_pty.h"

namespace {

using cases::PrintTo;
using namespace std::chrono_literals;
using support::TerminalSettings;

constexpr auto patience = 10s;

// A shell line run on a terminal of 80 x 25 with a screen on the other side.
support::ScreenedPty shell(const std::string& line) {
    return support::ScreenedPty(
        support::ScreenSetup{},
        support::Spawn{.command = {"/bin/sh", "-c", line}, .environment = {"PATH=/usr/bin:/bin", "LANG=C"}});
}

TerminalSettings some_settings() {
    TerminalSettings settings;
    settings.value.c_iflag = ICRNL;
    settings.value.c_oflag = OPOST | ONLCR;
    settings.value.c_cflag = CS8 | CREAD;
    settings.value.c_lflag = ICANON | ECHO | ISIG;
    settings.value.c_cc[VMIN] = 1;
    cfsetispeed(&settings.value, B38400);
    cfsetospeed(&settings.value, B38400);
    return settings;
}

// Settings that differ from some_settings() in one field, any of which a
// program may leave changed.
struct OneFieldChanged {
    const char* name;
    std::function<void(termios&)> change;
};

class TerminalSettingsTest : public ::testing::TestWithParam<OneFieldChanged> {};

TEST_P(TerminalSettingsTest, DifferInTheOneField) {
    TerminalSettings changed = some_settings();
    GetParam().change(changed.value);
    EXPECT_NE(changed, some_settings());
    EXPECT_EQ(some_settings(), some_settings());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TerminalSettingsTest,
    ::testing::Values(OneFieldChanged{"input_flags", [](termios& s) { s.c_iflag |= IXON; }},
                      OneFieldChanged{"output_flags", [](termios& s) { s.c_oflag &= ~tcflag_t{OPOST}; }},
                      OneFieldChanged{"control_flags", [](termios& s) { s.c_cflag |= PARENB; }},
                      OneFieldChanged{"local_flags", [](termios& s) { s.c_lflag &= ~tcflag_t{ECHO}; }},
                      OneFieldChanged{"line_discipline", [](termios& s) { s.c_line = 1; }},
                      OneFieldChanged{"a_control_character", [](termios& s) { s.c_cc[VMIN] = 0; }},
                      OneFieldChanged{"input_speed", [](termios& s) { cfsetispeed(&s, B9600); }},
                      OneFieldChanged{"output_speed", [](termios& s) { cfsetospeed(&s, B9600); }}),
    cases::ByName());

TEST(EnvironmentTest, SetReplacesTheEntryOfThatNameOnly) {
    support::Environment env;
    env.set("PATH", "/bin").set("PATHEXT", ".BAT").set("PATH", "/usr/bin").unset("PATHEX");
    EXPECT_EQ(env.entries(), (std::vector<std::string>{"PATHEXT=.BAT", "PATH=/usr/bin"}));
    env.unset_if([](std::string_view name) { return name.starts_with("PATH"); });
    EXPECT_TRUE(env.entries().empty());
}

TEST(EnvironmentTest, PassesOnThisProcessEntryOnlyWhenItHasOne) {
    ASSERT_EQ(setenv("KSTRLHOP_DRIVER_TEST", "a=b", 1), 0);
    ASSERT_EQ(unsetenv("KSTRLHOP_DRIVER_TEST_UNSET"), 0);
    support::Environment env;
    env.pass_on("KSTRLHOP_DRIVER_TEST").pass_on("KSTRLHOP_DRIVER_TEST_UNSET");
    EXPECT_EQ(env.entries(), (std::vector<std::string>{"KSTRLHOP_DRIVER_TEST=a=b"}));
}

// The settings at spawn are the ones the program found, however soon it changes them.
TEST(PtyProcessTest, SettingsAtSpawnAreReadBeforeTheProgramRuns) {
    support::ScreenedPty terminal = shell("stty raw -echo && printf changed && read line");
    ASSERT_TRUE(terminal.wait_until([&] { return terminal.output().find("changed") != std::string::npos; }, patience))
        << terminal.output();
    const termios& found = terminal.process().settings_at_spawn().value;
    EXPECT_TRUE((found.c_lflag & ICANON) && (found.c_lflag & ECHO)) << terminal.process().settings_at_spawn();
    EXPECT_NE(terminal.process().settings_now(), terminal.process().settings_at_spawn());
}

TEST(PtyProcessTest, WaitExitGivesTheStatusAndTheLastOutput) {
    support::ScreenedPty terminal = shell("printf 'last words'; exit 3");
    const std::optional<int> status = terminal.wait_exit(patience);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 3) << *status;
    EXPECT_EQ(terminal.screen().row(1), "last words");
    EXPECT_TRUE(terminal.process().closed());
}

// The screen answers "where is the cursor?" as the program asks it, with
// the cell the program put the cursor in.
TEST(ScreenedPtyTest, AnswersTheCursorPositionQuestion) {
    support::ScreenedPty terminal = shell(
        "stty raw -echo && printf '\\033[3;5H\\033[6n' && reply=$(dd bs=6 count=1 2>/dev/null | od -An -c) "
        "&& printf '\\033[10;1H%s' \"$reply\"");
    const std::optional<int> status = terminal.wait_exit(patience);
    ASSERT_TRUE(status) << terminal.output();
    EXPECT_EQ(terminal.screen().row(10), " 033   [   3   ;   5   R") << terminal.output();
}

// A terminal busy with something else takes in one read's worth, and the
// rest of the output still waits for it.
TEST(ScreenedPtyTest, PumpOnceTakesInOneReadOnly) {
    support::ScreenedPty terminal = shell("printf '%020000d' 0 && sleep 10");
    ASSERT_TRUE(terminal.pump_once(patience));
    const std::size_t first = terminal.output().size();
    EXPECT_GT(first, 0u);
    EXPECT_LE(first, 4096u);
    EXPECT_TRUE(terminal.wait_until([&] { return terminal.output().size() == 20000; }, patience))
        << terminal.output().size();
}

}  // namespace
