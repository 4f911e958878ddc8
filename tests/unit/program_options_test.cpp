// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/program_options.h"
#include "case_name.h"

namespace kstrlhop {
namespace {

using cases::PrintTo;

// Puts whole command lines through option_answer and checks which of them are answered, and with
// what. Each OptionCase pairs the arguments with the Answer expected, and the parameterized test
// turns that into a check for nothing, for the help text or for the version text. A last test asks
// for the texts by each spelling of the two options and measures their lines.
enum class Answer { none, help, version };

struct OptionCase {
    std::string name;
    std::vector<std::string> arguments;
    Answer answer;
};

class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, OnlyHelpAndVersionAreAnswered) {
    std::vector<std::string> words = GetParam().arguments;
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so words must stay alive and unchanged while
    // argv is in use. Only arguments go in: there is no program name in front and no null pointer
    // at the end.
    for (std::string& word : words) argv.push_back(word.data());
    const std::optional<std::string> answer = option_answer(argv);
    switch (GetParam().answer) {
        case Answer::none: EXPECT_EQ(answer, std::nullopt); break;
        case Answer::help:
            // ASSERT leaves the test here when there is no answer; the next lines would otherwise
            // dereference an empty optional.
            ASSERT_TRUE(answer.has_value());
            EXPECT_TRUE(answer->starts_with("Usage: kstrlhop [-h | --help | -V | --version]\n")) << *answer;
            EXPECT_NE(answer->find("Report faults at <https://"), std::string::npos) << *answer;
            break;
        case Answer::version:
            ASSERT_TRUE(answer.has_value());
            EXPECT_TRUE(answer->starts_with("kstrlhop " KSTRLHOP_VERSION "\nCopyright (C) 2026 kstrlhop developers\n"
                                                               "License GPL-2.0-or-later "))
                << *answer;
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, Options,
    ::testing::Values(OptionCase{"Nothing", {}, Answer::none}, OptionCase{"Help", {"--help"}, Answer::help},
                      OptionCase{"ShortHelp", {"-h"}, Answer::help},
                      OptionCase{"Version", {"--version"}, Answer::version},
                      OptionCase{"ShortVersion", {"-V"}, Answer::version},
                      OptionCase{"OtherWordsIgnored", {"-v", "-H", "-hV", "--helpme", "help", "-", "--"}, Answer::none},
                      OptionCase{"AfterOtherWords", {"x", "--version"}, Answer::version},
                      OptionCase{"FirstOfTheTwoWins", {"-V", "--help"}, Answer::version},
                      OptionCase{"FirstOfTheTwoWinsShortHelp", {"-h", "--version"}, Answer::help},
                      OptionCase{"EmptyWord", {""}, Answer::none}),
    cases::ByName{});

TEST(OptionAnswers, FitATerminalLine) {
    for (const char* option : {"--help", "--version", "-h", "-V"}) {
        std::string word = option;
        std::vector<char*> argv{word.data()};
        const std::string answer = option_answer(argv).value();
        // The loop below measures a line only when it finds its newline, so a last line without
        // one would go unmeasured.
        ASSERT_TRUE(answer.ends_with('\n'));
        std::size_t start = 0;
        for (std::size_t end = answer.find('\n'); end != std::string::npos; end = answer.find('\n', start)) {
            EXPECT_LE(end - start, 80u) << option << ": " << answer.substr(start, end - start);
            // Steps over the newline: for "ab\ncd\n" the starts are 0, 3 and 6, and the search
            // from 6 finds nothing and ends the loop.
            start = end + 1;
        }
    }
}

}  // namespace
}  // namespace kstrlhop
