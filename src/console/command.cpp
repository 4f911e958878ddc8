// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "console/command.h"

#include <algorithm>
#include <string_view>

#include "failure/failure.h"

namespace kstrlhop {

namespace {

// Runs one command line through the interpreter named by the host's environment, or its default,
// then moves the console's output position to where the command left off. A line that is too long
// or an interpreter that does not start ends in a Failure, whose check number (1 to 3) tells which
// test raised it.
constexpr std::uint16_t command_service = 2;
constexpr std::string_view comspec_prefix = "COMSPEC=";

[[noreturn]] void fail(const char* message, std::uint16_t check) {
    throw Failure{message, FailureSite{command_service, check}};
}

bool same_letter_any_case(char a, char b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return upper(a) == upper(b);
}

bool names_comspec(std::string_view entry, EnvironmentNames names) {
    if (names == EnvironmentNames::exact) return entry.starts_with(comspec_prefix);
    // The size test has to come first: std::equal reads eight characters of the entry without
    // checking where it ends.
    return entry.size() >= comspec_prefix.size() &&
           std::equal(comspec_prefix.begin(), comspec_prefix.end(), entry.begin(), same_letter_any_case);
}

}  // namespace

std::optional<std::string> find_comspec(const std::vector<std::string>& environment, EnvironmentNames names) {
    for (const std::string& entry : environment) {
        if (names_comspec(entry, names)) return entry.substr(comspec_prefix.size());
    }
    return std::nullopt;
}

void run_command(Console& console, CommandHost& host, const std::string& line) {
    if (line.size() > longest_command) fail("Illegal function call", 1);
    const std::string interpreter =
        find_comspec(host.environment(), host.environment_names()).value_or(host.default_interpreter());

    const Position started = console.position();
    // Text still buffered has to reach the screen before the interpreter writes there, or it would
    // appear after the command's output.
    console.flush();
    const CommandOutcome outcome = host.run(interpreter, line, started);
    if (outcome.start == CommandStart::not_runnable) fail("Illegal function call", 2);
    if (outcome.start == CommandStart::no_resources) fail("Out of memory", 3);

    if (outcome.cursor) {
        console.continue_at(*outcome.cursor);
        // A command that left the cursor on row 25 gets one line break, so
        // that output goes on within rows 1 to 24.
        if (outcome.cursor->row >= screen_rows) console.end_line();
    } else {
        // With no cursor reported, output goes on one line below the start: from row 5, column 3
        // to row 6, column 1.
        console.continue_at(started);
        console.end_line();
    }
}

}  // namespace kstrlhop
