// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "signal_watch.h"

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace kstrlhop::tools {

namespace {

// Turns termination signals into records read from a descriptor. The set is blocked before
// signalfd opens on it; unblocked, a signal would take its default action and end the process
// instead of waiting to be read.
sigset_t watched_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&set, signal);
    return set;
}

}  // namespace

SignalWatch::SignalWatch() {
    const sigset_t set = watched_signals();
    if (sigprocmask(SIG_BLOCK, &set, nullptr) == 0) fd_ = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

SignalWatch::~SignalWatch() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<int> SignalWatch::take() const {
    signalfd_siginfo info{};
    // The descriptor is non-blocking, so with no signal pending the read fails and gives nullopt.
    if (fd_ < 0 || ::read(fd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) return std::nullopt;
    return static_cast<int>(info.ssi_signo);
}

}  // namespace kstrlhop::tools
