// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// How the program ends after a failure or a break.

#include <string>
#include <string_view>

#include "console/console.h"
#include "failure/failure.h"

namespace kstrlhop {

// Standard output as the system has it.
class StandardOutput {
public:
    virtual ~StandardOutput() = default;
    // Standard output is the console the dialogue writes to.
    bool is_console() const { return output_is_console_; }
    // Standard input and output are both the console.
    bool both_console() const { return output_is_console_ && input_is_console_; }
    // Writes to standard output when it is not the console.
    virtual void write(std::string_view text) = 0;
    // A short pause, so that a key still held is not taken as the answer.
    virtual void pause() = 0;

protected:
    // Whether standard output and standard input are the console, as the
    // system tells when the program starts.
    StandardOutput(bool output_is_console, bool input_is_console)
        : output_is_console_(output_is_console), input_is_console_(input_is_console) {}

private:
    bool output_is_console_;
    bool input_is_console_;
};

// "<message> in module KSTRLHOP at address SSSS:CCCC"
std::string failure_line(const Failure& failure);

// A line break, the failure line and a line break, on standard output.
void report_failure(Console& console, StandardOutput& out, const Failure& failure);

// When the console is both input and output: "Hit any key to return to
// system" and a wait for one fresh key.
void hit_any_key(Console& console, StandardOutput& out);

}  // namespace kstrlhop
