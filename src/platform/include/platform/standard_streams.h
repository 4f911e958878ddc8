// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Standard input and output as the launcher was started with them: the
// platform's StandardOutput. Each platform folder implements it in its
// standard_streams.cpp.

#include <string_view>

#include "console/failure_report.h"

namespace kstrlhop {

class StandardStreams final : public StandardOutput {
public:
    // Asks the system whether standard output and input are the console.
    StandardStreams();

    void write(std::string_view text) override;
    void pause() override;
};

}  // namespace kstrlhop
