// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <pthread.h>
#include <string>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

#include "platform/posix/write_all.h"

namespace kstrlhop::posix {
namespace {

void on_alarm(int) {}

// A signal that interrupts writing, without SA_RESTART: a blocked write
// comes back early, short or with EINTR, as on a terminal whose window is
// resized while the launcher writes to it.
class Interruptions {
public:
    Interruptions() {
        struct sigaction action {};
        action.sa_handler = on_alarm;
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, &before_);
        const itimerval every_millisecond{{0, 1000}, {0, 1000}};
        setitimer(ITIMER_REAL, &every_millisecond, nullptr);
    }
    ~Interruptions() {
        const itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
        sigaction(SIGALRM, &before_, nullptr);
    }
    Interruptions(const Interruptions&) = delete;
    Interruptions& operator=(const Interruptions&) = delete;

private:
    struct sigaction before_ {};
};

// Reads the pipe slowly to its end, so that the writer waits on a full
// pipe again and again; the alarm is kept for the writing thread.
std::string read_slowly(int fd) {
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
        if (got.size() % (64 * 1024) < sizeof buffer) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got;
}

TEST(WriteAll, EveryByteArrivesThoughSignalsInterruptTheWriting) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    std::string text(2 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    std::string got;
    std::thread reader([&] { got = read_slowly(pipe_fds[0]); });
    bool written = false;
    {
        const Interruptions interruptions;
        written = write_all(pipe_fds[1], text);
    }
    ::close(pipe_fds[1]);
    reader.join();
    ::close(pipe_fds[0]);
    EXPECT_TRUE(written);
    EXPECT_EQ(got.size(), text.size());
    EXPECT_TRUE(got == text);
}

TEST(WriteAll, SaysSoWhenNoOneTakesTheBytes) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    ::close(pipe_fds[0]);
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before);
    EXPECT_FALSE(write_all(pipe_fds[1], "bytes for no one"));
    sigaction(SIGPIPE, &before, nullptr);
    ::close(pipe_fds[1]);
}

}  // namespace
}  // namespace kstrlhop::posix
