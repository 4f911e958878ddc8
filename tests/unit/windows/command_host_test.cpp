// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// How the Windows host names and starts the interpreter.

#include <gtest/gtest.h>

#include <algorithm>

#include "console/command.h"
#include "launcher/launcher.h"
#include "launcher/program_options.h"
#include "platform/windows/command_host.h"
#include "platform/platform.h"
#include "platform/windows/wide_text.h"

namespace kstrlhop::windows {
namespace {

// Checks what the Windows host passes to and learns from the system. The command line and the
// character conversions are compared with fixed strings, while the interpreter, the version and
// the program's folder of names come from the machine the tests run on. The help text is checked
// for its Windows wording.
TEST(WindowsCommandLine, IsTheQuotedInterpreterThenSlashCAndTheLine) {
    EXPECT_EQ(interpreter_command_line(L"C:\\windows\\system32\\cmd.exe", L"doom -warp 1 1"),
              L"\"C:\\windows\\system32\\cmd.exe\" /C doom -warp 1 1");
    EXPECT_EQ(interpreter_command_line(L"C:\\Program Files\\4dos.exe", L"doom"),
              L"\"C:\\Program Files\\4dos.exe\" /C doom");
    EXPECT_EQ(interpreter_command_line(L"cmd.exe", L""), L"\"cmd.exe\"") << "an empty line: no argument";
}

TEST(WindowsCommandLine, CodePage437BytesBecomeTheirCharacters) {
    // One byte gives one character here: 0x82 becomes é and 0xE1 becomes ß.
    EXPECT_EQ(wide_from_cp437("d\x82mo \xE1"), L"d\u00E9mo \u00DF");
    // In UTF-8 the é takes two bytes, C3 A9; going to wide text and back must return the same two.
    EXPECT_EQ(utf8_from_wide(wide_from_utf8("C:\\jeux\\d\xC3\xA9mo")), "C:\\jeux\\d\xC3\xA9mo");
}

// What the real environment gives: wine and Windows keep the entry as ComSpec.
TEST(ConsoleCommandHost, FindsTheSystemsComSpecInAnyCase) {
    const std::vector<std::string> environment = environment_block();
    // Checked first, so that a failed search below means the search is wrong and not that the
    // entry is absent or spelt otherwise.
    EXPECT_TRUE(std::any_of(environment.begin(), environment.end(),
                            [](const std::string& entry) { return entry.starts_with("ComSpec="); }));
    const std::optional<std::string> comspec = find_comspec(environment, EnvironmentNames::any_case);
    ASSERT_TRUE(comspec.has_value());
    EXPECT_TRUE(comspec->ends_with("cmd.exe")) << *comspec;
    // The entry is spelt in mixed case, so a search that compares names exactly passes it by;
    // Windows needs any_case.
    EXPECT_EQ(find_comspec(environment, EnvironmentNames::exact), std::nullopt) << "the exact rule would miss it";
    EXPECT_TRUE(system_command_interpreter().ends_with("\\System32\\cmd.exe")) << system_command_interpreter();
}

TEST(WindowsVersion, IsTheSystemsOwnAndPassesTheCheck) {
    // Asks the running system, so the numbers are only bounded: a major version of 10, for
    // example, meets both checks below.
    const auto [major, minor] = system_version();
    EXPECT_GE(major, 5) << "no Windows this builds for is older than XP";
    EXPECT_NE(major, 99) << "RtlGetVersion answered";
    EXPECT_EQ(check_version(major, minor), VersionVerdict::go_on);
}

TEST(WindowsHelp, SpeaksOfTheConsoleAndTheReadmeBesideTheProgram) {
    std::string option = "--help";
    std::vector<char*> argv{option.data()};
    const std::string help = option_answer(argv).value();
    EXPECT_NE(help.find("It needs a console window of at least 80 x 24"), std::string::npos) << help;
    EXPECT_NE(help.find("More in README.md, beside kstrlhop.exe"), std::string::npos) << help;
    // The search is for lower-case words anywhere in the text, so a later sentence that mentions a
    // terminal in passing would fail here too.
    EXPECT_EQ(help.find("terminal"), std::string::npos) << help;
    EXPECT_EQ(help.find("man 6"), std::string::npos) << help;
}

}  // namespace
}  // namespace kstrlhop::windows
