// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// Stands in for the command interpreter during the soak test. It never runs
// what it is given: it appends its arguments to the log named by
// KSTRLHOP_SOAK_LOG and ends with status 0.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "recorded_calls.h"

int main(int argc, char** argv) {
    const char* log = std::getenv("KSTRLHOP_SOAK_LOG");
    if (log == nullptr) return 0;
    const std::string record = soak::encode_call(soak::CallArguments(argv + 1, argv + argc));
    const int fd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return 0;
    // One write, so that a record is never torn.
    [[maybe_unused]] const ssize_t written = ::write(fd, record.data(), record.size());
    ::close(fd);
    return 0;
}
