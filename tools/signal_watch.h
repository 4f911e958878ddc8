// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The signals that end kstrlhop-keys (SIGTERM, SIGHUP, SIGINT, SIGQUIT),
// taken as readable events instead of handlers, so that ending on one goes
// the ordinary way out and gives the terminal back.

#include <optional>

namespace kstrlhop::tools {

class SignalWatch {
public:
    // Blocks the signals for the process and opens a descriptor that reports them.
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Readable once one of the signals is pending; -1 if it could not be opened.
    int fd() const { return fd_; }
    // The signal that came, if one did; never waits.
    std::optional<int> take() const;

private:
    int fd_ = -1;
};

}  // namespace kstrlhop::tools
