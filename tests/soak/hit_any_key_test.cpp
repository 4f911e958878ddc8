// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// "Hit any key to return to system" ends the program on any key, F1 and
// F10 among them: the hotkeys are over once the program is ending.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>

#include "case_name.h"
#include "soak_terminal.h"

namespace soak {
namespace {

using cases::PrintTo;

using std::chrono::milliseconds;

constexpr milliseconds answer_limit{5000};
// The prompt drops the keys of its first 250 ms.
constexpr milliseconds prompt_deaf{400};

bool row_reads(const SoakTerminal& terminal, std::string_view text) {
    for (int r = 1; r <= 25; ++r) {
        if (terminal.row(r) == text) return true;
    }
    return false;
}

struct EndingCase {
    const char* name;
    std::string to_the_prompt;  // from the title to "Hit any key to return to system"
    std::string key;
    int status;
};

class HitAnyKeyTest : public testing::TestWithParam<EndingCase> {};

TEST_P(HitAnyKeyTest, EndsTheProgramOnTheKey) {
    SoakTerminal terminal(KSTRLHOP_BINARY, {"TERM=xterm-256color", "LANG=C.UTF-8", "PATH=/usr/bin:/bin",
                                            "COMSPEC=" KSTRLHOP_SOAK_RECORDER});
    ASSERT_TRUE(
        terminal.wait_until([&] { return row_reads(terminal, "Do you wish to play a demo [Y-N]:"); }, answer_limit))
        << terminal.dump();
    for (const char key : GetParam().to_the_prompt) {
        terminal.type(std::string(1, key));
        terminal.settle(milliseconds(5), milliseconds(500));
    }
    ASSERT_TRUE(
        terminal.wait_until([&] { return row_reads(terminal, "Hit any key to return to system"); }, answer_limit))
        << terminal.dump();
    terminal.settle(prompt_deaf, prompt_deaf);

    terminal.type(GetParam().key);
    const std::optional<int> status = terminal.wait_exit(answer_limit);
    ASSERT_TRUE(status) << "the program still waits after the key\n" << terminal.dump();
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), GetParam().status);
    EXPECT_TRUE(terminal.settings_restored());
}

// Warp road, a demo name, no serial game, then Ctrl+C in the name or Enter
// on a line too long to run.
const std::string to_the_name = "n113";
const std::string too_long = to_the_name + std::string(90, 'x') + "\rn\r";

INSTANTIATE_TEST_SUITE_P(BreakOrRefusal, HitAnyKeyTest,
                         testing::Values(EndingCase{"BreakThenLetter", to_the_name + "ab\x03", "x", 0},
                                         EndingCase{"BreakThenF1", to_the_name + "ab\x03", "\x1bOP", 0},
                                         EndingCase{"BreakThenCtrlF10", to_the_name + "ab\x03", "\x1b[21;5~", 0},
                                         EndingCase{"RefusalThenLetter", too_long, "x", 1},
                                         EndingCase{"RefusalThenShiftF1", too_long, "\x1b[1;2P", 1},
                                         EndingCase{"RefusalThenF10", too_long, "\x1b[21~", 1}),
                         [](const testing::TestParamInfo<EndingCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace soak
