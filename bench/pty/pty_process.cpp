// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace bench {

namespace {

// The most one read() takes in, and the size first reserved for the collected output.
constexpr std::size_t read_size = 64 * 1024;

// A deadline already past becomes a zero wait, since ppoll() rejects a negative timeout. Otherwise
// the time is split in two: 1.5 s becomes 1 s and 500000000 ns.
timespec as_timespec(Clock::duration left) {
    if (left < Clock::duration::zero()) left = Clock::duration::zero();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds);
    return timespec{static_cast<time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
}

// The pointers lead into the strings themselves, so `texts` must stay alive and unchanged while
// they are in use. The closing null pointer is how execve() finds the end of the list.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

// Starts the program on a new pseudo-terminal that has the wanted size from the beginning. A
// failing execve() is not reported here: the child then ends with status 127.
PtyProcess::PtyProcess(const Launch& launch) {
    // Everything the child needs is made before the fork.
    std::vector<std::string> arguments{launch.program};
    arguments.insert(arguments.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<std::string> environment = launch.environment;
    std::vector<char*> argv = pointers_to(arguments);
    std::vector<char*> envp = pointers_to(environment);
    winsize size{};
    size.ws_row = launch.rows;
    size.ws_col = launch.columns;

    // Room made ahead of time spares early reallocations while output is being timed.
    output_.reserve(read_size);
    chunks_.reserve(4096);
    // Taken before the fork, so that the start-up time includes the fork and the exec.
    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
    if (pid_ == 0) {
        // No search of PATH takes place: launch.program must be a path that execve() can open.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // read_available() reads until nothing is left, and would block on its last read() without
    // this.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

// A program not yet collected is killed and waited for, so that no process or zombie outlives the
// object. Once reaped_ is set the pid may belong to another process and must not be signalled.
PtyProcess::~PtyProcess() {
    if (!reaped_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
}

Clock::time_point PtyProcess::send(std::string_view bytes) {
    // The clock is read before the write, so the cost of handing over the key counts as part of
    // the answer time.
    const Clock::time_point at = Clock::now();
    while (!bytes.empty()) {
        const ssize_t n = write(master_, bytes.data(), bytes.size());
        // A full terminal buffer is retried at once, without a pause or a time limit. A partial
        // write goes on with the bytes left over.
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) throw std::runtime_error("the terminal no longer takes keys");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return at;
}

// Waits for output until the deadline at the latest and takes in all that is there. True means
// that new bytes came; false can also come before the deadline, when a signal interrupts the wait
// or the terminal hangs up.
bool PtyProcess::read_some(Clock::time_point deadline) {
    if (hung_up_) {
        // A hung-up terminal would make ppoll() return at once, and a caller that loops would
        // spin. Sleeping keeps the pace.
        std::this_thread::sleep_until(deadline);
        return false;
    }
    const std::size_t before = output_.size();
    pollfd watched{master_, POLLIN, 0};
    const timespec wait = as_timespec(deadline - Clock::now());
    const int ready = ppoll(&watched, 1, &wait, nullptr);
    if (ready > 0) read_available();
    return output_.size() > before;
}

// One chunk per read() that brings bytes: a burst the program wrote while
// the previous one was being taken in.
void PtyProcess::read_available() {
    char buffer[read_size];
    for (;;) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) {
            const Clock::time_point at = Clock::now();
            output_.append(buffer, static_cast<std::size_t>(n));
            // A chunk records where it ends in the whole output: reads of 100 and then 50 bytes
            // give the ends 100 and 150.
            chunks_.push_back(Chunk{at, output_.size()});
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Linux reports EIO on the master once the program's side is closed. EAGAIN merely means
        // that nothing is left for now, and leaves the flag alone.
        if (n == 0 || errno == EIO) hung_up_ = true;
        return;
    }
}

// Polls for the exit and keeps reading meanwhile, because a program blocked on a full terminal
// could not end. nullopt stands for both a death by signal and a program still running at the
// deadline.
std::optional<int> PtyProcess::wait_exit(std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            reaped_ = true;
            // With a deadline of now this doesn't wait; it picks up what the program wrote just
            // before it ended.
            read_some(Clock::now());
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return std::nullopt;
        }
        if (Clock::now() >= deadline) return std::nullopt;
        // Slices of 5 ms at most, so that an exit without output is noticed soon.
        read_some(std::min(deadline, Clock::now() + std::chrono::milliseconds(5)));
    }
}

}  // namespace bench
