// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// A program on a pseudo-terminal of its own, seen from the terminal's side:
// keys written to it, its output read as it comes, its line settings
// before it started and now, its window size, and its end. It holds no
// output itself: each caller reads into a buffer of its own, at its own
// pace, and keeps what it needs.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "terminal_settings.h"

namespace support {

using Clock = std::chrono::steady_clock;

// Columns x rows, as terminal sizes are usually written (80 x 25).
struct ScreenSize {
    int cols = 80;
    int rows = 25;
};

struct Spawn {
    // The program's path, then its arguments: argv as it gets it.
    std::vector<std::string> command;
    // Its whole environment, "NAME=value" each.
    std::vector<std::string> environment;
    // The window size the terminal tells (0 x 0: one that does not know it).
    ScreenSize size{};
    // The line settings the terminal starts with; the system's own without.
    std::optional<termios> settings{};
    // The folder it starts in; empty, this process's.
    std::filesystem::path work_dir{};
    // A descriptor the program keeps (every other one of this process's is
    // close-on-exec or closed by the caller).
    int kept_descriptor = -1;
    // The program is held until the settings have been read, so that
    // settings_at_spawn() is what it found. Off, it starts at once: the
    // benchmarks time the start from just before the fork.
    bool read_settings_first = true;
};

class PtyProcess {
public:
    // Starts the program; throws std::runtime_error when it cannot.
    explicit PtyProcess(const Spawn& spawn);
    // Kills its process group and itself if it was not reaped, and closes the terminal.
    ~PtyProcess();
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Just before the fork.
    Clock::time_point started() const { return started_; }

    // Writes all of `bytes`, calling `while_full` whenever the terminal
    // takes no more for now (by default: waits a little for room); false
    // when it no longer takes any.
    bool write_all(std::string_view bytes, const std::function<void()>& while_full = {});
    // Waits until output can be read, or `deadline`; once the terminal is
    // closed only time passes. False when nothing can be read.
    bool wait_readable(Clock::time_point deadline);
    // Reads into `buffer` until nothing more is there now, handing each
    // read's bytes to `sink` as they come; true when any came.
    template <class Sink>
    bool drain(std::span<char> buffer, Sink&& sink);
    // One read into `buffer`: the count of bytes it brought, 0 when none
    // are there now.
    std::size_t read_once(std::span<char> buffer);
    // No process holds the terminal open any more, or it was hung up.
    bool closed() const { return closed_; }
    // The terminal goes away: its master side is closed.
    void hang_up();

    // The wait status once the program has ended; never waits.
    std::optional<int> exit_status();

    // The line settings as they were before the program started (with
    // read_settings_first), or just after the fork.
    const TerminalSettings& settings_at_spawn() const { return at_spawn_; }
    // The line settings now; nullopt when the terminal cannot tell.
    std::optional<TerminalSettings> settings_now() const;
    // Puts settings on the terminal, as another program sharing it would; false when it fails.
    bool set_settings(const TerminalSettings& settings);
    // The window changes size (the program gets SIGWINCH); false when it fails.
    bool resize(ScreenSize size);
    // How many typed bytes wait for the program to read them; nullopt when
    // the terminal cannot tell.
    std::optional<int> unread_input() const;

private:
    pid_t pid_ = -1;
    int master_ = -1;
    bool closed_ = false;
    Clock::time_point started_;
    std::optional<int> status_;
    TerminalSettings at_spawn_;
};

template <class Sink>
bool PtyProcess::drain(std::span<char> buffer, Sink&& sink) {
    bool any = false;
    while (const std::size_t n = read_once(buffer)) {
        sink(std::string_view(buffer.data(), n));
        any = true;
    }
    return any;
}

}  // namespace support
