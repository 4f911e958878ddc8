// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "soak_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace soak {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int rows = 25;
constexpr int columns = 80;
constexpr std::string_view banner = "Kestrelhopperdeluxe v1.2";
constexpr milliseconds poll_slice{5};
constexpr std::size_t scrolled_off_kept = 100;

std::string text_of(const VTermScreenCell* cells, int count) {
    std::string text;
    for (int c = 0; c < count; ++c) {
        const std::uint32_t ch = cells[c].chars[0];
        text += ch == 0 ? ' ' : (ch < 0x80 ? static_cast<char>(ch) : '?');
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool same_settings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

milliseconds left_until(Clock::time_point deadline) {
    return std::max(milliseconds(0), std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
}

}  // namespace

SoakTerminal::SoakTerminal(const std::string& program, const std::vector<std::string>& environment) {
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    // The child waits for a go-ahead, so that the settings are read before it changes them.
    int go[2];
    if (pipe2(go, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    winsize size{};
    size.ws_row = rows;
    size.ws_col = columns;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error(std::string("forkpty failed: ") + std::strerror(errno));
    if (pid_ == 0) {
        close(go[1]);
        char byte = 0;
        while (read(go[0], &byte, 1) < 0 && errno == EINTR) {
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(go[0]);
    tcgetattr(master_, &at_start_);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &SoakTerminal::on_output, this);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = &SoakTerminal::on_settermprop;
    callbacks_.sb_pushline = &SoakTerminal::on_scroll_off;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);

    [[maybe_unused]] const ssize_t written = write(go[1], "g", 1);
    close(go[1]);
}

SoakTerminal::~SoakTerminal() {
    if (!status_) {
        // The whole process group: a command still running would keep the terminal open.
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    close(master_);
    vterm_free(vt_);
}

void SoakTerminal::type(std::string_view bytes) {
    while (!bytes.empty() && !master_closed_) {
        const ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EAGAIN) {
            drain(poll_slice);
        } else if (!(n < 0 && errno == EINTR)) {
            return;  // the program has let go of the terminal
        }
    }
}

void SoakTerminal::settle(milliseconds quiet, milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline && !master_closed_) {
        if (!drain(std::min(quiet, left_until(deadline)))) return;
    }
}

bool SoakTerminal::wait_until(const std::function<bool()>& done, milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        drain(std::min(poll_slice, left_until(deadline)));
        if (master_closed_ && !done()) return false;
    }
    return true;
}

std::optional<int> SoakTerminal::wait_exit(milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!ended()) {
        if (Clock::now() >= deadline) return std::nullopt;
        drain(poll_slice);
    }
    while (!master_closed_ && drain(poll_slice)) {
    }
    return status_;
}

std::optional<int> SoakTerminal::ended() {
    if (status_) return status_;
    int status = 0;
    pid_t got = 0;
    do {
        got = waitpid(pid_, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == pid_) status_ = status;
    return status_;
}

// Waits up to `wait` for output and takes in all there is; true if any came.
bool SoakTerminal::drain(milliseconds wait) {
    if (master_closed_) return false;
    pollfd watched{master_, POLLIN, 0};
    if (poll(&watched, 1, static_cast<int>(wait.count())) <= 0) return false;
    bool any = false;
    std::array<char, 8192> buffer{};
    for (;;) {
        const ssize_t n = read(master_, buffer.data(), buffer.size());
        if (n > 0) {
            take_in(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
            any = true;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // EIO: no process holds the terminal open any more.
            if (!(n < 0 && errno == EAGAIN)) master_closed_ = true;
            return any;
        }
    }
}

void SoakTerminal::take_in(std::string_view bytes) {
    count_titles(bytes);
    vterm_input_write(vt_, bytes.data(), bytes.size());
    answer_terminal_queries();
}

// The answers libvterm gives (to "where is the cursor?") go back as typed.
void SoakTerminal::answer_terminal_queries() {
    std::string_view rest = replies_;
    while (!rest.empty() && !master_closed_) {
        const ssize_t n = write(master_, rest.data(), rest.size());
        if (n > 0) {
            rest.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EAGAIN) {
            pollfd watched{master_, POLLOUT, 0};
            poll(&watched, 1, static_cast<int>(poll_slice.count()));
        } else if (!(n < 0 && errno == EINTR)) {
            break;
        }
    }
    replies_.clear();
}

// The banner may be cut between two reads: the tail of one is kept for the next.
void SoakTerminal::count_titles(std::string_view bytes) {
    const std::string text = banner_tail_ + std::string(bytes);
    std::size_t searched = 0;
    for (std::size_t at = text.find(banner); at != std::string::npos; at = text.find(banner, searched)) {
        ++titles_drawn_;
        searched = at + banner.size();
    }
    const std::size_t keep_from = std::max(searched, text.size() - std::min(text.size(), banner.size() - 1));
    banner_tail_ = text.substr(keep_from);
}

std::string SoakTerminal::row(int r) const {
    std::array<VTermScreenCell, columns> cells{};
    for (int c = 0; c < columns; ++c) vterm_screen_get_cell(screen_, VTermPos{r - 1, c}, &cells[static_cast<std::size_t>(c)]);
    return text_of(cells.data(), columns);
}

std::vector<std::string> SoakTerminal::lines() const {
    std::vector<std::string> all(scrolled_off_.begin(), scrolled_off_.end());
    for (int r = 1; r <= rows; ++r) all.push_back(row(r));
    return all;
}

std::string SoakTerminal::dump() const {
    std::ostringstream out;
    for (int r = 1; r <= rows; ++r) out << std::setw(2) << r << "|" << row(r) << "\n";
    return out.str();
}

bool SoakTerminal::settings_restored() const {
    termios now{};
    if (tcgetattr(master_, &now) != 0) return false;
    return same_settings(now, at_start_);
}

void SoakTerminal::on_output(const char* bytes, std::size_t length, void* user) {
    static_cast<SoakTerminal*>(user)->replies_.append(bytes, length);
}

int SoakTerminal::on_scroll_off(int count, const VTermScreenCell* cells, void* user) {
    auto& kept = static_cast<SoakTerminal*>(user)->scrolled_off_;
    kept.push_back(text_of(cells, count));
    if (kept.size() > scrolled_off_kept) kept.pop_front();
    return 1;
}

int SoakTerminal::on_settermprop(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<SoakTerminal*>(user)->cursor_visible_ = value->boolean != 0;
    return 1;
}

}  // namespace soak
