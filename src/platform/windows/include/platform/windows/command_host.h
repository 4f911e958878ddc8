// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Running a command line on Windows: the interpreter is started with
// `"interpreter" /C line` in the launcher's console, which is handed over in
// the modes the launcher found it in, nothing recoloured, and taken back
// when the command ends. Its environment is the launcher's with the
// launcher's folder first on PATH (command_environment.h).

#include "console/command.h"
#include "platform/windows/command_environment.h"
#include "platform/windows/console_display.h"
#include "platform/windows/console_session.h"
#include "platform/windows/key_reader.h"

namespace kstrlhop::windows {

// The command line CreateProcessW is given: the interpreter in quotes, then
// "/C" and the line; the interpreter alone for an empty line.
std::wstring interpreter_command_line(const std::wstring& interpreter, const std::wstring& line);
// %SystemRoot%\System32\cmd.exe, as UTF-8.
std::string system_command_interpreter();

class ConsoleCommandHost final : public CommandHost {
public:
    ConsoleCommandHost(ConsoleSession& console, const ConsoleDisplay& display, KeyReader& reader)
        : console_(console), display_(display), reader_(reader) {}

    std::vector<std::string> environment() const override { return environment_block(); }
    // Windows compares environment names in any case: it keeps "ComSpec".
    EnvironmentNames environment_names() const override { return EnvironmentNames::any_case; }
    std::string default_interpreter() const override { return system_command_interpreter(); }
    CommandOutcome run(const std::string& interpreter, const std::string& line, Position cursor) override;

private:
    void hand_over(Position cursor);
    Position take_back();

    ConsoleSession& console_;
    const ConsoleDisplay& display_;
    KeyReader& reader_;
};

}  // namespace kstrlhop::windows
