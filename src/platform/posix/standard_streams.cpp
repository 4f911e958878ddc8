// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/standard_streams.h"

#include <chrono>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "platform/posix/write_all.h"

namespace kstrlhop {

namespace {

constexpr auto report_pause = std::chrono::milliseconds(250);

// `fd` is the controlling terminal, which the console is drawn on: a
// terminal belongs to the one session it controls.
bool is_controlling_terminal(int fd) {
    if (!isatty(fd)) return false;
    const pid_t session = tcgetsid(fd);
    return session != -1 && session == getsid(0);
}

}  // namespace

StandardStreams::StandardStreams()
    : StandardOutput(is_controlling_terminal(STDOUT_FILENO), is_controlling_terminal(STDIN_FILENO)) {}

void StandardStreams::write(std::string_view text) { posix::write_all(STDOUT_FILENO, text); }

void StandardStreams::pause() { std::this_thread::sleep_for(report_pause); }

}  // namespace kstrlhop
