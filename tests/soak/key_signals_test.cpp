// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// Ctrl+C and Ctrl+\ typed while the terminal has its own settings back (a
// command runs, or the program is ending) reach the launcher as signals; it
// must not die of them, however they fall around the hand-over.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <thread>

#include "soak_terminal.h"

namespace soak {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds answer_limit{5000};
constexpr std::chrono::microseconds between_keys{50};
constexpr int commands = 60;
constexpr int farewells = 10;

std::vector<std::string> environment() {
    return {"TERM=xterm-256color", "LANG=C.UTF-8", "PATH=/usr/bin:/bin", "COMSPEC=" KSTRLHOP_SOAK_RECORDER};
}

bool waits_at_title(SoakTerminal& terminal) {
    return terminal.wait_until([&] { return terminal.row(5) == "Do you wish to play a demo [Y-N]:"; }, answer_limit);
}

std::string how_it_ended(int status) {
    return WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                             : "signal " + std::to_string(WTERMSIG(status));
}

// Types `key` without pause until `done` holds or the program ends.
void hammer(SoakTerminal& terminal, const std::string& key, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + answer_limit;
    while (!done() && !terminal.ended() && !terminal.let_go() && std::chrono::steady_clock::now() < deadline) {
        terminal.type(key);
        std::this_thread::sleep_for(between_keys);
        terminal.take_output();
    }
}

class KeySignalTest : public testing::TestWithParam<std::string> {};

TEST_P(KeySignalTest, WhileCommandsStartAndEndDoesNotKillTheLauncher) {
    SoakTerminal terminal(KSTRLHOP_BINARY, environment());
    ASSERT_TRUE(waits_at_title(terminal)) << terminal.dump();
    for (int i = 0; i < commands; ++i) {
        const std::size_t titles = terminal.titles_drawn();
        terminal.type("\x1bOP");  // F1: plain doom, at whatever key wait the last keys left
        hammer(terminal, GetParam(), [&] { return terminal.titles_drawn() > titles; });
        if (const std::optional<int> status = terminal.ended()) {
            FAIL() << "after " << i << " commands the launcher ended: " << how_it_ended(*status) << "\n"
                   << terminal.dump();
        }
        ASSERT_GT(terminal.titles_drawn(), titles) << "no title after F1\n" << terminal.dump();
    }
    terminal.settle(milliseconds(100), answer_limit);
    terminal.type("\x1b[21~");
    const std::optional<int> status = terminal.wait_exit(answer_limit);
    ASSERT_TRUE(status);
    EXPECT_EQ(how_it_ended(*status), "exit status 0");
}

TEST_P(KeySignalTest, RightAfterF10DoesNotChangeTheExitStatus) {
    for (int i = 0; i < farewells; ++i) {
        SoakTerminal terminal(KSTRLHOP_BINARY, environment());
        ASSERT_TRUE(waits_at_title(terminal)) << terminal.dump();
        terminal.type("\x1b[21~");
        hammer(terminal, GetParam(), [] { return false; });
        const std::optional<int> status = terminal.wait_exit(answer_limit);
        ASSERT_TRUE(status);
        ASSERT_EQ(how_it_ended(*status), "exit status 0") << "farewell " << i + 1;
        EXPECT_TRUE(terminal.settings_restored());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeySignalTest, testing::Values("\x03", "\x1c"),
                         [](const testing::TestParamInfo<std::string>& param_info) {
                             return std::string(param_info.param == "\x03" ? "CtrlC" : "CtrlBackslash");
                         });

}  // namespace
}  // namespace soak
