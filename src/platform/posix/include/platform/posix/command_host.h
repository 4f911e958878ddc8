// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Running a command line on Linux: the terminal is handed to the
// interpreter with the settings the launcher found and the colours in
// force, and taken back when it ends.

#include <optional>
#include <string>
#include <utility>

#include "console/command.h"
#include "console/key_inbox.h"
#include "platform/posix/keyboard_reader.h"
#include "platform/posix/terminal.h"
#include "platform/posix/terminal_display.h"

namespace kstrlhop::posix {

class TerminalCommandHost final : public CommandHost {
public:
    // Commands get the launcher's environment with `adapter_dir` first on
    // their PATH (an empty one: the environment as it is).
    TerminalCommandHost(Terminal& terminal, TerminalDisplay& display, KeyboardReader& reader, KeyInbox& inbox,
                        std::string adapter_dir)
        : terminal_(terminal),
          display_(display),
          reader_(reader),
          inbox_(inbox),
          adapter_dir_(std::move(adapter_dir)) {}

    std::vector<std::string> environment() const override;
    EnvironmentNames environment_names() const override { return EnvironmentNames::exact; }
    std::string default_interpreter() const override { return "/bin/sh"; }
    CommandOutcome run(const std::string& interpreter, const std::string& line, Position cursor) override;

private:
    void hand_over(Position cursor);
    std::optional<Position> take_back();
    Position on_the_screen(Position at);

    Terminal& terminal_;
    TerminalDisplay& display_;
    KeyboardReader& reader_;
    KeyInbox& inbox_;
    std::string adapter_dir_;
};

}  // namespace kstrlhop::posix
