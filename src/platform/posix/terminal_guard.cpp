// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/terminal_guard.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <unistd.h>

#include "platform/posix/write_all.h"

namespace kstrlhop::posix::terminal_guard {

namespace {

// A text a handler can copy out whole: written into the slot that is not
// in use, then published by flipping the index. Only the main flow writes it.
template <std::size_t Room>
class SignalText {
public:
    bool set(std::string_view text) {
        if (text.size() > Room) return false;
        const int next = 1 - current_.load(std::memory_order_relaxed);
        Slot& slot = slots_[static_cast<std::size_t>(next)];
        std::copy(text.begin(), text.end(), slot.bytes.begin());
        slot.length = text.size();
        current_.store(next, std::memory_order_release);
        return true;
    }
    std::string_view get() const {
        const Slot& slot = slots_[static_cast<std::size_t>(current_.load(std::memory_order_acquire))];
        return {slot.bytes.data(), slot.length};
    }

private:
    struct Slot {
        std::array<char, Room> bytes{};
        std::size_t length = 0;
    };
    std::array<Slot, 2> slots_{};
    std::atomic<int> current_{0};
};

// The one global: what a crash's handler needs to give the terminal back.
struct Guarded {
    int fd = -1;
    termios found{};
    termios launcher_mode{};
    SignalText<give_back_room> give_back;
    SignalText<hand_over_room> hand_over;
    SignalText<leave_alternate_room> leave_alternate;
    SignalText<cursor_room> cursor_at;
    SignalText<cursor_room> cursor_on;
    SignalText<cursor_room> cursor_off;
    // The launcher has the terminal in its own mode.
    std::atomic<bool> held{false};
};

Guarded guarded;

constexpr std::size_t longest_write =
    std::max({give_back_room, hand_over_room}) + leave_alternate_room + 2 * cursor_room;

// The texts one after another, in one write.
void write_texts(std::initializer_list<std::string_view> texts) {
    char bytes[longest_write];
    std::size_t length = 0;
    for (const std::string_view text : texts) {
        const std::size_t n = std::min(text.size(), sizeof bytes - length);
        std::copy_n(text.data(), n, bytes + length);
        length += n;
    }
    write_all(guarded.fd, std::string_view(bytes, length));
}

void write_give_back() {
    write_texts({guarded.give_back.get(), guarded.cursor_at.get(), guarded.cursor_on.get()});
    tcsetattr(guarded.fd, TCSAFLUSH, &guarded.found);
}

void on_crash(int signal_number) {
    const int saved_errno = errno;
    if (guarded.held.exchange(false)) write_give_back();
    // The handler was reset on entry: once it returns, the signal comes
    // again (a fault is raised anew by the instruction that made it) and
    // ends the program as it would have.
    errno = saved_errno;
    raise(signal_number);
}

// Room for the crash handler when the stack itself has run out.
alignas(16) char crash_stack[64 * 1024];

}  // namespace

void watch(int fd, const termios& found, const termios& launcher_mode) {
    guarded.fd = fd;
    guarded.found = found;
    guarded.launcher_mode = launcher_mode;
}

bool prepare(const Texts& texts) {
    if (texts.give_back.size() > give_back_room || texts.hand_over.size() > hand_over_room ||
        texts.leave_alternate.size() > leave_alternate_room || texts.cursor_on.size() > cursor_room ||
        texts.cursor_off.size() > cursor_room) {
        return false;
    }
    return guarded.give_back.set(texts.give_back) && guarded.hand_over.set(texts.hand_over) &&
           guarded.leave_alternate.set(texts.leave_alternate) && guarded.cursor_on.set(texts.cursor_on) &&
           guarded.cursor_off.set(texts.cursor_off);
}

void note_cursor(std::string_view cursor_address) {
    if (!guarded.cursor_at.set(cursor_address)) guarded.cursor_at.set({});
}

void install_crash_handlers() {
    stack_t stack{};
    stack.ss_sp = crash_stack;
    stack.ss_size = sizeof crash_stack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = on_crash;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (const int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
        sigaction(signal_number, &action, nullptr);
    }
}

void take() {
    tcsetattr(guarded.fd, TCSANOW, &guarded.launcher_mode);
    guarded.held.store(true);
}

void hand_over() {
    if (!guarded.held.exchange(false)) return;
    write_texts({guarded.hand_over.get(), guarded.cursor_at.get(), guarded.cursor_on.get()});
    tcsetattr(guarded.fd, TCSADRAIN, &guarded.found);
}

void give_back() {
    if (guarded.held.exchange(false)) write_give_back();
}

void give_back_after_command() {
    guarded.held.store(false);
    write_texts({guarded.leave_alternate.get(), guarded.give_back.get(), guarded.cursor_on.get()});
    tcsetattr(guarded.fd, TCSAFLUSH, &guarded.found);
}

}  // namespace kstrlhop::posix::terminal_guard
