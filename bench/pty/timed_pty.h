// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// A program on a pseudo-terminal of its own: bytes written to it as keys,
// its output read in a tight loop with the arrival time of every read.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pty_process.h"

namespace bench {

using support::Clock;

struct Launch {
    std::string program;
    // What follows the program's name on its command line.
    std::vector<std::string> arguments;
    // The program's whole environment, "NAME=value" each.
    std::vector<std::string> environment;
    unsigned short columns = 80;
    unsigned short rows = 25;
};

// What one read() from the terminal's master side brought.
struct Chunk {
    Clock::time_point at;
    std::size_t end;  // offset in the output just behind this chunk
};

class TimedPty {
public:
    // Starts the program on a fresh pseudo-terminal; throws std::runtime_error.
    explicit TimedPty(const Launch& launch);

    pid_t pid() const { return program_.pid(); }
    // Just before the fork.
    Clock::time_point started() const { return program_.started(); }

    // Types the bytes; returns the moment just before it.
    Clock::time_point send(std::string_view bytes);
    // Reads until something came or `deadline` passed; false when nothing came.
    bool read_some(Clock::time_point deadline);
    // Everything the program has written so far.
    const std::string& output() const { return output_; }
    const std::vector<Chunk>& chunks() const { return chunks_; }
    // The program closed its side of the terminal.
    bool hung_up() const { return program_.closed(); }

    // Waits until the program ends, reading what it still writes; its exit
    // status, or nullopt when it was killed by a signal or did not end in time.
    std::optional<int> wait_exit(std::chrono::milliseconds timeout);

private:
    void read_available();

    // Made before the program starts, so that nothing is allocated while it does.
    std::string output_;
    std::vector<Chunk> chunks_;
    support::PtyProcess program_;
};

}  // namespace bench
