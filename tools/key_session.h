// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// One run of kstrlhop-keys: raw keys from the terminal, a report line for
// what came and for each press, until Esc is pressed twice in a row.

#include <optional>
#include <string_view>
#include <vector>

#include "key_report.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/terminal.h"
#include "signal_watch.h"

namespace kstrlhop::tools {

// How a session ended.
enum class SessionEnd { escape_twice, terminal_gone, output_gone, signalled };

class KeySession {
public:
    // Reads keys from `terminal` and reports them on standard output.
    KeySession(posix::Terminal& terminal, const SignalWatch& signals);

    // Reports keys until the session ends; the terminal's settings are
    // given back on every way out.
    SessionEnd run();
    // The signal that ended the session, after SessionEnd::signalled.
    int signal() const { return signal_; }

private:
    // Prints one line; false once standard output is gone.
    bool print(std::string_view line) const;
    // Each of these reports what came; a value when the session is over.
    std::optional<SessionEnd> read_keys();
    std::optional<SessionEnd> time_out();
    std::optional<SessionEnd> report(const std::vector<KeyPress>& presses);

    posix::Terminal& terminal_;
    const SignalWatch& signals_;
    posix::KeyDecoder decoder_;
    KeyReport report_;
    // The last press was Esc.
    bool after_escape_ = false;
    int signal_ = 0;
};

}  // namespace kstrlhop::tools
