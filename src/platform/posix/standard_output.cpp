// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/standard_output.h"

#include <termios.h>
#include <thread>
#include <unistd.h>

#include "platform/posix/write_all.h"

namespace kstrlhop::posix {

namespace {

constexpr auto report_pause = std::chrono::milliseconds(250);
constexpr std::pair<int, int> dos_version_of_the_stand_ins{5, 0};

// `fd` is the controlling terminal, which the console is drawn on: a
// terminal belongs to the one session it controls.
bool is_controlling_terminal(int fd) {
    if (!isatty(fd)) return false;
    const pid_t session = tcgetsid(fd);
    return session != -1 && session == getsid(0);
}

}  // namespace

PosixStandardOutput::PosixStandardOutput()
    : output_is_terminal_(is_controlling_terminal(STDOUT_FILENO)),
      input_is_terminal_(is_controlling_terminal(STDIN_FILENO)) {}

void PosixStandardOutput::write(std::string_view text) { write_all(STDOUT_FILENO, text); }

void PosixStandardOutput::pause() { std::this_thread::sleep_for(report_pause); }

std::pair<int, int> system_version() {
    // The version check is DOS's: the Linux stand-ins give every service it
    // guards, whatever the kernel's own release number.
    return dos_version_of_the_stand_ins;
}

}  // namespace kstrlhop::posix
