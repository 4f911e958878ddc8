// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Running a command line on Linux: the terminal is handed to the
// interpreter with the settings the launcher found and the colours in
// force, the launcher waits for it (taking note of signals meanwhile), and
// takes the terminal back when it ends.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/command.h"
#include "platform/posix/signal_notes.h"
#include "platform/posix/terminal.h"
#include "platform/posix/terminal_display.h"
#include "platform/posix/terminal_input.h"

namespace kstrlhop::posix {

class TerminalCommandHost final : public CommandHost {
public:
    // Commands get the launcher's environment with `adapter_dir` first on
    // their PATH (an empty one: the environment as it is).
    TerminalCommandHost(Terminal& terminal, TerminalDisplay& display, TerminalInput& input, SignalNotes& notes,
                        std::string adapter_dir)
        : terminal_(terminal),
          display_(display),
          input_(input),
          notes_(notes),
          adapter_dir_(std::move(adapter_dir)) {}

    std::vector<std::string> environment() const override;
    EnvironmentNames environment_names() const override { return EnvironmentNames::exact; }
    std::string default_interpreter() const override { return "/bin/sh"; }
    // Signals that end the launcher while the command runs are passed on to
    // it; once it has ended, the terminal is given back as it was found and
    // the launcher ends by the signal.
    CommandOutcome run(const std::string& interpreter, const std::string& line, Position cursor) override;

private:
    // Waits for the command to end, acting on the signals noted meanwhile;
    // the ending signal that came, if one did.
    std::optional<int> wait_for(int child);
    // The launcher's settings again; where the command left the cursor, if
    // the terminal says.
    std::optional<Position> take_back();
    Position on_the_screen(Position at);

    Terminal& terminal_;
    TerminalDisplay& display_;
    TerminalInput& input_;
    SignalNotes& notes_;
    std::string adapter_dir_;
};

// `environment` with `adapter_dir` first on its PATH (an empty PATH, or
// none, stands for what it stands for behind it).
std::vector<std::string> with_adapters_first(std::vector<std::string> environment, std::string_view adapter_dir);

// The adapters' folder this launcher program was built with; empty for the
// launcher that runs commands with PATH as it finds it.
std::string_view launcher_adapter_dir();

}  // namespace kstrlhop::posix
