// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// --help and --version, and their short forms -h and -V: answered as
// command-line tools answer them, before the terminal is touched; every
// other argument is ignored.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "pty_session.h"

namespace e2e {
namespace {

using e2e::PrintTo;

// One option with the text expected first: the terminal test compares first_line with the whole of
// row 1, the pipe test with the output up to its first newline.
struct OptionCase {
    std::string name;
    std::string option;
    std::string first_line;
};

const OptionCase options[] = {{"Help", "--help", "Usage: kstrlhop [-h | --help | -V | --version]"},
                              {"ShortHelp", "-h", "Usage: kstrlhop [-h | --help | -V | --version]"},
                              {"Version", "--version", "kstrlhop " KSTRLHOP_VERSION},
                              {"ShortVersion", "-V", "kstrlhop " KSTRLHOP_VERSION}};

// How a program ended and what it wrote, run with no terminal at all: a
// session of its own, standard input from /dev/null, output into a pipe.
struct Outcome {
    // Stays -1 when the pipe or the spawn fails, a value no ended program gives, so a check for 0
    // or 1 cannot pass by mistake.
    int status = -1;
    std::string output;
};

// Spawns the command with both output streams on one pipe, reads until every writer has closed it,
// and only then collects the exit status. The command must start with a path, as posix_spawn does
// not search PATH.
Outcome run_without_terminal(const std::vector<std::string>& command) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The write end held here must be closed before the loop below, or read would wait for more
    // even after the program has ended.
    close(out[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        outcome.output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    // Without a child there is nothing to wait for; the default status tells the caller.
    if (error != 0) return outcome;
    int status = 0;
    waitpid(pid, &status, 0);
    // A death by signal is told as shells tell it: SIGKILL, number 9, gives 137.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

using OptionTest = ::testing::TestWithParam<OptionCase>;

TEST_P(OptionTest, InATerminalPrintsItsLinesAndLeavesTheTerminalAlone) {
    PtySession session({.args = {GetParam().option}});
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited_with(0));
    EXPECT_EQ(session.row(1), GetParam().first_line) << session.screen_dump();
    EXPECT_EQ(session.termios_now(), session.termios_at_spawn());
    EXPECT_TRUE(session.cursor_visible());
    EXPECT_EQ(session.fake_calls(), std::vector<FakeCall>{});
}

TEST_P(OptionTest, NeedsNoTerminal) {
    const Outcome outcome = run_without_terminal({KSTRLHOP_BINARY, GetParam().option});
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    // The added newline makes the whole line count: a longer line that merely begins with the
    // expected text fails.
    EXPECT_TRUE(outcome.output.starts_with(GetParam().first_line + "\n")) << outcome.output;
}

INSTANTIATE_TEST_SUITE_P(EachOption, OptionTest, ::testing::ValuesIn(options), CaseName{});

TEST(OptionTest, AFullOutputIsAFailure) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    // The word after the script becomes the shell's $0, so the path is not spliced into the
    // script, and the shell's status is that of its last command.
    const Outcome outcome = run_without_terminal({"/bin/sh", "-c", "\"$0\" --version > /dev/full", KSTRLHOP_BINARY});
    EXPECT_EQ(outcome.status, 1) << outcome.output;
}

TEST(OtherArgumentsTest, AreIgnored) {
    PtySession session({.args = {"-v", "-H", "--helpme", "doom"}});
    ASSERT_TRUE(wait_for_title(session));
    press_and_expect_farewell(session, keys::f10);
}

}  // namespace
}  // namespace e2e
