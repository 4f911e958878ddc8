// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Standard input and output as the launcher was started with them.

#include "console/failure_report.h"

namespace kstrlhop::posix {

class StandardStreams final : public StandardOutput {
public:
    StandardStreams();

    bool is_console() const override { return output_is_terminal_; }
    bool both_console() const override { return output_is_terminal_ && input_is_terminal_; }
    void write(std::string_view text) override;
    void pause() override;

private:
    bool output_is_terminal_;
    bool input_is_terminal_;
};

}  // namespace kstrlhop::posix
