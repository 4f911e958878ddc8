// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "console/command.h"

#include "failure/failure.h"

namespace kstrlhop {

namespace {

constexpr std::uint16_t command_service = 2;
constexpr std::string_view comspec_prefix = "COMSPEC=";

[[noreturn]] void fail(const char* message, std::uint16_t check) {
    throw Failure{message, FailureSite{command_service, check}};
}

}  // namespace

std::optional<std::string> find_comspec(const std::vector<std::string>& environment) {
    for (const std::string& entry : environment) {
        if (entry.starts_with(comspec_prefix)) return entry.substr(comspec_prefix.size());
    }
    return std::nullopt;
}

void run_command(Console& console, CommandHost& host, const std::string& line) {
    if (line.size() > longest_command) fail("Illegal function call", 1);
    const std::string interpreter = find_comspec(host.environment()).value_or(host.default_interpreter());

    const Position started = console.position();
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
        console.continue_at(started);
        console.end_line();
    }
}

}  // namespace kstrlhop
