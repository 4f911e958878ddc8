// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include "case_name.h"
#include "platform/posix/terminal_modes.h"

namespace kstrlhop::posix {
namespace {

using cases::PrintTo;

std::size_t index_of(int number, bool dec_private = true) {
    for (std::size_t i = 0; i < terminal_modes.size(); ++i) {
        if (terminal_modes[i].number == number && terminal_modes[i].dec_private == dec_private) return i;
    }
    ADD_FAILURE() << "no mode " << number;
    return 0;
}

TEST(TerminalModes, TheLauncherWritesWithoutInsertOrOriginModeAndWithAutoWrapAndNoReports) {
    EXPECT_EQ(launcher_modes(),
              "\x1b[4l\x1b[?6l\x1b[?7h\x1b[?9l\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1004l\x1b[?1005l\x1b[?1006l"
              "\x1b[?1015l\x1b[?2004l\x1b(B\x0f");
}

TEST(TerminalModes, WithoutAnswersThePlayerGetsTheUsualModes) {
    EXPECT_EQ(player_modes(ModeValues{}), launcher_modes());
}

TEST(TerminalModes, ThePlayerGetsEachModeAsReported) {
    ModeValues reported{};
    reported[index_of(2004)] = true;
    reported[index_of(7)] = false;
    reported[index_of(4, false)] = true;
    const std::string modes = player_modes(reported);
    EXPECT_NE(modes.find("\x1b[?2004h"), std::string::npos);
    EXPECT_NE(modes.find("\x1b[?7l"), std::string::npos);
    EXPECT_NE(modes.find("\x1b[4h"), std::string::npos);
    EXPECT_NE(modes.find("\x1b[?1000l"), std::string::npos);
}

// The room the signal handlers have for these texts is reckoned from the
// table; every text must come out exactly that long.
TEST(TerminalModes, EveryModeTextIsAsLongAsReckoned) {
    ModeValues all_set{};
    all_set.fill(true);
    EXPECT_EQ(launcher_modes().size(), mode_text_length());
    EXPECT_EQ(player_modes(all_set).size(), mode_text_length());
    EXPECT_EQ(player_modes(ModeValues{}).size(), mode_text_length());
}

TEST(TerminalModes, EveryModeIsAskedAndTheLastQuestionIsAreYouThere) {
    const std::string questions = mode_questions();
    for (const TerminalMode& mode : terminal_modes) {
        const std::string asked =
            std::string("\x1b[") + (mode.dec_private ? "?" : "") + std::to_string(mode.number) + "$p";
        EXPECT_NE(questions.find(asked), std::string::npos) << mode.number;
    }
    EXPECT_TRUE(questions.ends_with("\x1b[5n"));
}

struct AnswerCase {
    std::string name;
    std::string bytes;
    bool complete;
    std::string typed;
    std::vector<std::pair<std::size_t, std::optional<bool>>> values;  // by index in terminal_modes
};

class ModeAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ModeAnswerTest, PicksTheAnswersOutOfWhatCame) {
    const ModeAnswers answers = read_mode_answers(GetParam().bytes);
    EXPECT_EQ(answers.complete, GetParam().complete);
    EXPECT_EQ(answers.typed, GetParam().typed);
    ModeValues expected{};
    for (const auto& [index, value] : GetParam().values) expected[index] = value;
    EXPECT_EQ(answers.values, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ModeAnswerTest,
    ::testing::Values(
        AnswerCase{"SetResetAndAlways",
                   "\x1b[?2004;1$y\x1b[?1000;2$y\x1b[?7;3$y\x1b[?6;4$y\x1b[0n",
                   true,
                   "",
                   {{index_of(2004), true}, {index_of(1000), false}, {index_of(7), true}, {index_of(6), false}}},
        AnswerCase{"UnknownModeSaysNothing", "\x1b[?1015;0$y\x1b[0n", true, "", {}},
        AnswerCase{"AnsiInsertMode", "\x1b[4;1$y\x1b[0n", true, "", {{index_of(4, false), true}}},
        AnswerCase{"ModesTheLauncherDidNotAskAbout", "\x1b[?25;1$y\x1b[?4;1$y\x1b[0n", true, "", {}},
        AnswerCase{"KeysBeforeBetweenAndAfter",
                   "a\x1bOP\x1b[?2004;1$yb\x1b[0n\x1b[21~c",
                   true,
                   "a\x1bOPb\x1b[21~c",
                   {{index_of(2004), true}}},
        AnswerCase{"NoAnswersFromATerminalThatKnowsNoDecrqm", "\x1b[0n", true, "", {}},
        AnswerCase{"StillOnTheirWay", "\x1b[?2004;1$y\x1b[?10", false, "\x1b[?10", {{index_of(2004), true}}},
        AnswerCase{"AKeyThatLooksAlikeIsAKey", "\x1b[?2004;1y", false, "\x1b[?2004;1y", {}},
        AnswerCase{"TooManyDigits", "\x1b[?1234567;1$y\x1b[0n", true, "\x1b[?1234567;1$y", {}}),
    cases::ByName{});

}  // namespace
}  // namespace kstrlhop::posix
