// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/terminal_guard.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <pthread.h>
#include <unistd.h>

namespace kstrlhop::posix::terminal_guard {

namespace {

// A byte string a handler can copy out whole: written into the slot that is
// not in use, then published by flipping the index.
class SignalString {
public:
    void set(std::string_view text) {
        const int next = 1 - current_.load(std::memory_order_relaxed);
        Slot& slot = slots_[static_cast<std::size_t>(next)];
        slot.length = std::min(text.size(), slot.bytes.size());
        std::copy_n(text.data(), slot.length, slot.bytes.data());
        current_.store(next, std::memory_order_release);
    }
    void append_to(char* out, std::size_t& length, std::size_t capacity) const {
        const Slot& slot = slots_[static_cast<std::size_t>(current_.load(std::memory_order_acquire))];
        const std::size_t n = std::min(slot.length, capacity - length);
        std::copy_n(slot.bytes.data(), n, out + length);
        length += n;
    }

private:
    struct Slot {
        std::array<char, 96> bytes{};
        std::size_t length = 0;
    };
    std::array<Slot, 2> slots_{};
    std::atomic<int> current_{0};
};

// The one global: the copy of the terminal settings the handlers need.
struct Guarded {
    int fd = -1;
    termios found{};
    termios launcher_mode{};
    SignalString give_back;
    SignalString take;
    SignalString cursor_at;
    SignalString cursor_on;
    SignalString cursor_off;
    std::atomic<bool> cursor_shown{false};
    std::atomic<bool> taken{false};
    std::atomic<bool> disturbed{false};
};

Guarded guarded;

constexpr std::array fatal_signals{SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void write_fully(const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(guarded.fd, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

// The slots' bytes one after another, in one write.
void write_slots(std::initializer_list<const SignalString*> slots) {
    char bytes[512];
    std::size_t length = 0;
    for (const SignalString* slot : slots) slot->append_to(bytes, length, sizeof bytes);
    write_fully(bytes, length);
}

void give_terminal_back() {
    if (!guarded.taken.load(std::memory_order_acquire)) return;
    write_slots({&guarded.give_back, &guarded.cursor_at, &guarded.cursor_on});
    tcsetattr(guarded.fd, TCSADRAIN, &guarded.found);
}

void take_terminal_again() {
    if (!guarded.taken.load(std::memory_order_acquire)) return;
    tcsetattr(guarded.fd, TCSANOW, &guarded.launcher_mode);
    const bool shown = guarded.cursor_shown.load(std::memory_order_acquire);
    write_slots({&guarded.take, &guarded.cursor_at, shown ? &guarded.cursor_on : &guarded.cursor_off});
    guarded.disturbed.store(true, std::memory_order_release);
}

void on_fatal(int signal_number) {
    const int saved_errno = errno;
    give_terminal_back();
    // The handler was reset on entry: once it returns, the signal is
    // delivered again and ends the program as it would have.
    errno = saved_errno;
    raise(signal_number);
}

void on_stop(int) {
    const int saved_errno = errno;
    give_terminal_back();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, nullptr);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    raise(SIGTSTP);
    pthread_sigmask(SIG_UNBLOCK, &tstp, nullptr);  // stopped here until SIGCONT
    // In an orphaned process group the stop is discarded and no SIGCONT
    // comes: the terminal is taken again here either way.
    take_terminal_again();
    struct sigaction again {};
    again.sa_handler = on_stop;
    sigemptyset(&again.sa_mask);
    sigaction(SIGTSTP, &again, nullptr);
    errno = saved_errno;
}

void on_continue(int) {
    const int saved_errno = errno;
    take_terminal_again();
    errno = saved_errno;
}

void on_resize(int) { guarded.disturbed.store(true, std::memory_order_release); }

void handle(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal_number, &action, nullptr);
}

}  // namespace

void watch(int fd, const termios& found, const termios& launcher_mode) {
    guarded.fd = fd;
    guarded.found = found;
    guarded.launcher_mode = launcher_mode;
}

void set_screen_strings(std::string_view give_back, std::string_view take, std::string_view show,
                        std::string_view hide) {
    guarded.give_back.set(give_back);
    guarded.take.set(take);
    guarded.cursor_on.set(show);
    guarded.cursor_off.set(hide);
}

void note_cursor(std::string_view cursor_address, bool shown) {
    guarded.cursor_at.set(cursor_address);
    guarded.cursor_shown.store(shown, std::memory_order_release);
}

void set_taken(bool taken) { guarded.taken.store(taken, std::memory_order_release); }

bool take_disturbance() {
    if (!guarded.disturbed.load(std::memory_order_relaxed)) return false;
    return guarded.disturbed.exchange(false, std::memory_order_acq_rel);
}

namespace {

// A signal that whoever started the launcher chose to ignore (nohup) stays
// ignored.
bool ignored_at_start(int signal_number) {
    struct sigaction current {};
    return sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void install_handlers() {
    for (int signal_number : fatal_signals) {
        if (!ignored_at_start(signal_number)) handle(signal_number, on_fatal, SA_RESETHAND);
    }
    handle(SIGTSTP, on_stop, SA_RESTART);
    handle(SIGCONT, on_continue, SA_RESTART);
    handle(SIGWINCH, on_resize, SA_RESTART);
}

void ignore_key_signals() {
    handle(SIGINT, SIG_IGN, 0);
    handle(SIGQUIT, SIG_IGN, 0);
}

KeySignalsIgnored::KeySignalsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &interrupt_);
    sigaction(SIGQUIT, &ignore, &quit_);
}

KeySignalsIgnored::~KeySignalsIgnored() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
}

void block_in_this_thread() {
    sigset_t handled;
    sigemptyset(&handled);
    for (int signal_number : fatal_signals) {
        // Faults belong to the thread that causes them; they stay open.
        if (signal_number == SIGSEGV || signal_number == SIGBUS || signal_number == SIGFPE ||
            signal_number == SIGILL || signal_number == SIGABRT) {
            continue;
        }
        sigaddset(&handled, signal_number);
    }
    sigaddset(&handled, SIGTSTP);
    sigaddset(&handled, SIGCONT);
    sigaddset(&handled, SIGWINCH);
    pthread_sigmask(SIG_BLOCK, &handled, nullptr);
}

}  // namespace kstrlhop::posix::terminal_guard
