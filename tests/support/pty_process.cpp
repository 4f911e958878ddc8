// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace support {

namespace {

// How long a write waits for room before it tries again.
constexpr std::chrono::milliseconds room_wait{20};

timespec as_timespec(Clock::duration left) {
    if (left < Clock::duration::zero()) left = Clock::duration::zero();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds);
    return timespec{static_cast<time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
}

std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

winsize window_of(ScreenSize size) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(size.rows);
    ws.ws_col = static_cast<unsigned short>(size.cols);
    return ws;
}

// In the child: only async-signal-safe calls from here to exec.
[[noreturn]] void start_program(int go, int kept, const char* dir, char** argv, char** envp) {
    if (go >= 0) {
        char byte = 0;
        while (read(go, &byte, 1) < 0 && errno == EINTR) {
        }
    }
    if (kept >= 0) fcntl(kept, F_SETFD, 0);
    // The program starts with the signals as a terminal's shell gives them
    // to a job, whatever the test runner was started with (nohup and a
    // shell's background leave SIGHUP, SIGINT and SIGQUIT ignored): every
    // one at its default and none held off. A test that wants one ignored
    // says so itself.
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    sigemptyset(&usual.sa_mask);
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) sigaction(signal_number, &usual, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (*dir == '\0' || chdir(dir) == 0) execve(argv[0], argv, envp);
    static const char message[] = "the program under test cannot start\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(127);
}

}  // namespace

PtyProcess::PtyProcess(const Spawn& spawn) {
    // Everything the child needs is made before the fork.
    std::vector<std::string> arguments = spawn.command;
    std::vector<std::string> environment = spawn.environment;
    std::vector<char*> argv = pointers_to(arguments);
    std::vector<char*> envp = pointers_to(environment);
    const std::string dir = spawn.work_dir.string();
    winsize size = window_of(spawn.size);
    termios settings = spawn.settings.value_or(termios{});
    if (arguments.empty()) throw std::runtime_error("no program to start");

    int go[2] = {-1, -1};
    if (spawn.read_settings_first && pipe2(go, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe2 failed: ") + std::strerror(errno));
    }
    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, spawn.settings ? &settings : nullptr, &size);
    if (pid_ < 0) {
        const int error = errno;
        if (go[0] >= 0) {
            close(go[0]);
            close(go[1]);
        }
        throw std::runtime_error(std::string("forkpty failed: ") + std::strerror(error));
    }
    if (pid_ == 0) {
        if (go[1] >= 0) close(go[1]);
        start_program(go[0], spawn.kept_descriptor, dir.c_str(), argv.data(), envp.data());
    }
    tcgetattr(master_, &at_spawn_.value);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    if (go[1] >= 0) {
        close(go[0]);
        [[maybe_unused]] const ssize_t written = write(go[1], "g", 1);
        close(go[1]);
    }
}

PtyProcess::~PtyProcess() {
    if (!status_) {
        // The whole process group: a command still running would keep the terminal open.
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (master_ >= 0) close(master_);
}

bool PtyProcess::write_all(std::string_view bytes, const std::function<void()>& while_full) {
    while (!bytes.empty()) {
        if (closed_) return false;
        const ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EAGAIN) {
            if (while_full) {
                while_full();
            } else {
                pollfd watched{master_, POLLOUT, 0};
                poll(&watched, 1, static_cast<int>(room_wait.count()));
            }
        } else if (!(n < 0 && errno == EINTR)) {
            return false;
        }
    }
    return true;
}

bool PtyProcess::wait_readable(Clock::time_point deadline) {
    if (closed_) {
        std::this_thread::sleep_until(deadline);
        return false;
    }
    pollfd watched{master_, POLLIN, 0};
    const timespec wait = as_timespec(deadline - Clock::now());
    return ppoll(&watched, 1, &wait, nullptr) > 0;
}

std::size_t PtyProcess::read_once(std::span<char> buffer) {
    if (closed_) return 0;
    for (;;) {
        const ssize_t n = read(master_, buffer.data(), buffer.size());
        if (n > 0) return static_cast<std::size_t>(n);
        if (n < 0 && errno == EINTR) continue;
        // EIO (or 0): no process holds the terminal open any more.
        if (!(n < 0 && errno == EAGAIN)) closed_ = true;
        return 0;
    }
}

void PtyProcess::hang_up() {
    if (master_ >= 0) close(master_);
    master_ = -1;
    closed_ = true;
}

std::optional<int> PtyProcess::exit_status() {
    if (status_) return status_;
    int status = 0;
    pid_t got = 0;
    do {
        got = waitpid(pid_, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == pid_) status_ = status;
    return status_;
}

std::optional<TerminalSettings> PtyProcess::settings_now() const {
    TerminalSettings now;
    if (tcgetattr(master_, &now.value) != 0) return std::nullopt;
    return now;
}

std::optional<int> PtyProcess::unread_input() const {
    if (master_ < 0) return std::nullopt;
    // The count is the program's side's: asked there, through a descriptor
    // of its own that is closed at once.
    char name[64];
    if (ptsname_r(master_, name, sizeof name) != 0) return std::nullopt;
    const int side = open(name, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (side < 0) return std::nullopt;
    int waiting = 0;
    const bool told = ioctl(side, FIONREAD, &waiting) == 0;
    close(side);
    if (!told) return std::nullopt;
    return waiting;
}

bool PtyProcess::set_settings(const TerminalSettings& settings) {
    return tcsetattr(master_, TCSANOW, &settings.value) == 0;
}

bool PtyProcess::resize(ScreenSize size) {
    const winsize ws = window_of(size);
    return ioctl(master_, TIOCSWINSZ, &ws) == 0;
}

}  // namespace support
