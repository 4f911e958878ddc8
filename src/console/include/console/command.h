// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Running a command line through the command interpreter.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"

namespace kstrlhop {

// The longest command line the interpreter takes.
inline constexpr std::size_t longest_command = 124;

enum class CommandStart {
    ran,           // the interpreter ran and ended (how is not our business)
    not_runnable,  // the interpreter could not be executed
    no_resources,  // no memory or process slot to start it
};

struct CommandOutcome {
    CommandStart start = CommandStart::ran;
    // Where the command left the cursor, when the terminal could tell.
    std::optional<Position> cursor;
};

// How a system tells the names of environment entries apart.
enum class EnvironmentNames {
    exact,     // "COMSPEC" and "ComSpec" are two entries
    any_case,  // they are one (Windows)
};

// The system side: environment, processes, and handing the terminal over.
class CommandHost {
public:
    virtual ~CommandHost() = default;
    // The environment entries, "NAME=value", in their order.
    virtual std::vector<std::string> environment() const = 0;
    // How the system compares entry names: it decides which entry is COMSPEC.
    virtual EnvironmentNames environment_names() const = 0;
    // The interpreter used when no COMSPEC entry names one.
    virtual std::string default_interpreter() const = 0;
    // Hands keyboard and screen to the interpreter running `line` (the
    // cursor shown at `cursor`), waits for it, and takes them back.
    virtual CommandOutcome run(const std::string& interpreter, const std::string& line, Position cursor) = 0;
};

// The value of the first entry that begins with "COMSPEC=": exactly so, or
// in any case where the system's names are one in any case.
std::optional<std::string> find_comspec(const std::vector<std::string>& environment,
                                        EnvironmentNames names = EnvironmentNames::exact);

// Runs `line` and waits for it; output goes on where the command left the
// cursor. Throws Failure when the line is too long or nothing could run it.
void run_command(Console& console, CommandHost& host, const std::string& line);

}  // namespace kstrlhop
