// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include "case_name.h"

#include "console/command.h"
#include "console/key_inbox.h"
#include "failure/failure.h"
#include "memory_console.h"

namespace kstrlhop {
namespace {

using cases::PrintTo;

using testing::MemoryDisplay;
using testing::RecordingHost;

// Runs command lines through run_command against a display in memory and a host that records what
// it was asked to run. The tests check the length limit, which interpreter is chosen from the
// environment, how a failed start is reported, and where output goes on afterwards. Most steps set
// a field of the host, call run_command, and then read the host's runs or the console's position.
// The search for the interpreter's entry is also tested by itself, as a table over find_comspec.
class Command : public ::testing::Test {
protected:
    MemoryDisplay display;
    KeyInbox keys;
    // Members are built in the order they are declared, so display and keys must stand above the
    // console that is made from them.
    Console console{display, keys};
    RecordingHost host;
};

TEST_F(Command, RunsLinesUpTo124CharactersAndRefusesLonger) {
    run_command(console, host, std::string(124, 'a'));
    ASSERT_EQ(host.runs.size(), 1u);
    try {
        run_command(console, host, std::string(125, 'a'));
        FAIL() << "a line of 125 characters ran";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.message, "Illegal function call");
    }
    // The count is still the one left by the 124-character line, so the refused line did not reach
    // the host.
    EXPECT_EQ(host.runs.size(), 1u);
}

// One environment with the result expected under each naming rule. nullopt means that no entry was
// found, while an empty string means that one was found with nothing behind the equals sign.
struct ComspecCase {
    const char* name;
    std::vector<std::string> env;
    std::optional<std::string> exact;     // Linux: the entry begins with exactly "COMSPEC="
    std::optional<std::string> any_case;  // Windows: names are one in any case
};

class Comspec : public ::testing::TestWithParam<ComspecCase> {};

TEST_P(Comspec, TheFirstEntryNamedComspecCounts) {
    EXPECT_EQ(find_comspec(GetParam().env, EnvironmentNames::exact), GetParam().exact);
    EXPECT_EQ(find_comspec(GetParam().env, EnvironmentNames::any_case), GetParam().any_case);
}

// The rules part where the case differs: in the Windows row, exact passes over "ComSpec" and finds
// the later "COMSPEC", while any_case stops at the first of the two. "COMSPECX" and "ComSpe" are
// one letter too long and one too short, so a comparison of prefixes would fail here.
INSTANTIATE_TEST_SUITE_P(
    Entries, Comspec,
    ::testing::Values(ComspecCase{"no_environment", {}, std::nullopt, std::nullopt},
                      ComspecCase{"after_another_entry", {"PATH=/bin", "COMSPEC=/bin/bash"}, "/bin/bash", "/bin/bash"},
                      ComspecCase{"longer_name", {"COMSPECX=/x"}, std::nullopt, std::nullopt},
                      ComspecCase{"lower_case", {"comspec=/x"}, std::nullopt, "/x"},
                      ComspecCase{"no_equals_sign", {"COMSPEC"}, std::nullopt, std::nullopt},
                      ComspecCase{"empty_value", {"COMSPEC="}, "", ""},
                      ComspecCase{"first_of_two", {"COMSPEC=/first", "COMSPEC=/second"}, "/first", "/first"},
                      // As Windows keeps it, after the drive entries that begin with "=".
                      ComspecCase{"as_windows_keeps_it",
                                  {"=C:=C:\\games", "ComSpec=C:\\windows\\system32\\cmd.exe", "COMSPEC=D:\\4dos.com"},
                                  "D:\\4dos.com",
                                  "C:\\windows\\system32\\cmd.exe"},
                      ComspecCase{"near_misses", {"ComSpe=x", "CÖMSPEC=y"}, std::nullopt, std::nullopt}),
    cases::ByName());

TEST_F(Command, WithoutComspecTheDefaultInterpreterRuns) {
    // COMSPECX must not count as a longer spelling of COMSPEC, so the host's default interpreter
    // is expected.
    host.env = {"COMSPECX=/nowhere", "HOME=/root"};
    run_command(console, host, "doom");
    EXPECT_EQ(host.runs.at(0), (std::pair<std::string, std::string>{"/bin/sh", "doom"}));
    host.env = {"COMSPEC=/usr/bin/dash"};
    run_command(console, host, "doom");
    EXPECT_EQ(host.runs.at(1).first, "/usr/bin/dash");
}

TEST_F(Command, TheHostSaysHowComspecIsNamed) {
    host.env = {"ComSpec=C:\\windows\\system32\\cmd.exe"};
    run_command(console, host, "doom");
    EXPECT_EQ(host.runs.at(0).first, "/bin/sh") << "Linux: ComSpec is not COMSPEC";
    // The environment stays the same between the two runs; only the host's naming rule changes,
    // and with it the interpreter.
    host.names = EnvironmentNames::any_case;
    run_command(console, host, "doom");
    EXPECT_EQ(host.runs.at(1).first, "C:\\windows\\system32\\cmd.exe");
}

TEST_F(Command, AnInterpreterThatCannotStartIsAFailure) {
    host.start = CommandStart::not_runnable;
    // The inner handler checks the message and throws again, so that EXPECT_THROW can check the
    // type. If nothing is thrown, EXPECT_THROW fails and the message check is not reached.
    EXPECT_THROW(
        try { run_command(console, host, "doom"); } catch (const Failure& f) {
            EXPECT_EQ(f.message, "Illegal function call");
            throw;
        },
        Failure);
    host.start = CommandStart::no_resources;
    EXPECT_THROW(
        try { run_command(console, host, "doom"); } catch (const Failure& f) {
            EXPECT_EQ(f.message, "Out of memory");
            throw;
        },
        Failure);
}

TEST_F(Command, OutputGoesOnWhereTheCommandLeftTheCursor) {
    host.leaves_cursor = Position{9, 5};
    run_command(console, host, "doomdemo.bat");
    EXPECT_EQ(console.position(), (Position{9, 5}));

    // Row 25 is not taken over as it is: the console ends up at row 24, column 1, and the reported
    // column 3 is dropped.
    host.leaves_cursor = Position{25, 3};
    run_command(console, host, "doom");
    EXPECT_EQ(console.position(), (Position{24, 1})) << "a line break first from row 25";
}

TEST_F(Command, WithoutACursorReportOutputGoesOnBelowWhereItStarted) {
    // A host whose outcome is left at its defaults, so it reports no cursor position, unlike the
    // fixture's host with leaves_cursor set.
    struct NoReport final : CommandHost {
        std::vector<std::string> environment() const override { return {}; }
        EnvironmentNames environment_names() const override { return EnvironmentNames::exact; }
        std::string default_interpreter() const override { return "/bin/sh"; }
        CommandOutcome run(const std::string&, const std::string&, Position) override { return {}; }
    } silent;
    // Starting away from column 1 shows both halves of the rule: the row goes from 6 to 7 and the
    // column from 10 back to 1.
    console.move_cursor(6, 10);
    run_command(console, silent, "doomdemo.bat");
    EXPECT_EQ(console.position(), (Position{7, 1}));
}

}  // namespace
}  // namespace kstrlhop
