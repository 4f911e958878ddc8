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

#include "platform/posix/write_all.h"

namespace kstrlhop::posix::terminal_guard {

namespace {

// A text a handler can copy out whole: written into the slot that is not
// in use, then published by flipping the index. Only the dialogue's thread
// writes it.
template <std::size_t Room>
class SignalText {
public:
    static constexpr std::size_t room = Room;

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

// Who has the terminal.
enum Hold : int {
    given,            // the player or a command: nothing to give back
    held,             // the launcher, in its own mode
    given_for_stop,   // given back for a stop; taken again on continue
    retaken_by_stop,  // held: the stop's handler took it again itself
};

bool holding(int hold) { return hold == held || hold == retaken_by_stop; }

// The one global: what the handlers need to give the terminal back.
struct Guarded {
    int fd = -1;
    termios found{};
    termios launcher_mode{};
    SignalText<give_back_room> give_back;
    SignalText<hand_over_room> hand_over;
    SignalText<take_room> take;
    SignalText<cursor_room> cursor_at;
    SignalText<cursor_room> cursor_on;
    SignalText<cursor_room> cursor_off;
    std::atomic<bool> cursor_shown{false};
    std::atomic<int> hold{given};
    std::atomic<bool> resized_or_continued{false};
};

Guarded guarded;

// Each text is written with the cursor's address and its visibility.
constexpr std::size_t longest_write = std::max({give_back_room, hand_over_room, take_room}) + 2 * cursor_room;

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

void write_take() {
    tcsetattr(guarded.fd, TCSANOW, &guarded.launcher_mode);
    const bool shown = guarded.cursor_shown.load(std::memory_order_acquire);
    write_texts(
        {guarded.take.get(), guarded.cursor_at.get(), shown ? guarded.cursor_on.get() : guarded.cursor_off.get()});
    guarded.resized_or_continued.store(true, std::memory_order_release);
}

// ---- Which signals ----------------------------------------------------------

// Signals whose default action is to stop, continue or do nothing, and
// SIGKILL, which nothing can catch.
bool ends_the_program_by_default(int signal_number) {
    switch (signal_number) {
        case SIGKILL:
        case SIGSTOP:
        case SIGTSTP:
        case SIGTTIN:
        case SIGTTOU:
        case SIGCONT:
        case SIGCHLD:
        case SIGURG:
        case SIGWINCH: return false;
        default: return true;
    }
}

// Raised by what a thread does itself; they belong to that thread.
bool is_fault(int signal_number) {
    switch (signal_number) {
        case SIGSEGV:
        case SIGBUS:
        case SIGFPE:
        case SIGILL:
        case SIGABRT:
        case SIGTRAP:
        case SIGSYS: return true;
        default: return false;
    }
}

// Every signal number up to the last real-time one; sigaction refuses
// those the C library keeps for itself.
template <class Visit>
void each_ending_signal(Visit visit) {
    for (int signal_number = 1; signal_number <= SIGRTMAX; ++signal_number) {
        if (ends_the_program_by_default(signal_number)) visit(signal_number);
    }
}

// The handled signals that come from outside; they are held off while the
// program itself gives the terminal back or takes it.
sigset_t from_outside() {
    sigset_t set;
    sigemptyset(&set);
    each_ending_signal([&](int signal_number) {
        if (!is_fault(signal_number)) sigaddset(&set, signal_number);
    });
    sigaddset(&set, SIGTSTP);
    sigaddset(&set, SIGCONT);
    sigaddset(&set, SIGWINCH);
    return set;
}

class OutsideSignalsHeld {
public:
    OutsideSignalsHeld() : OutsideSignalsHeld(from_outside()) {}
    explicit OutsideSignalsHeld(const sigset_t& held_off) { pthread_sigmask(SIG_BLOCK, &held_off, &before_); }
    ~OutsideSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    OutsideSignalsHeld(const OutsideSignalsHeld&) = delete;
    OutsideSignalsHeld& operator=(const OutsideSignalsHeld&) = delete;

private:
    sigset_t before_{};
};

// ---- The handlers -----------------------------------------------------------

void on_ending(int signal_number) {
    const int saved_errno = errno;
    if (holding(guarded.hold.exchange(given))) write_give_back();
    // The handler was reset on entry: once it returns, the signal is
    // delivered again and ends the program as it would have.
    errno = saved_errno;
    raise(signal_number);
}

void on_stop(int);

void handle_stops() {
    struct sigaction action {};
    action.sa_handler = on_stop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, nullptr);
}

void on_stop(int) {
    const int saved_errno = errno;
    const bool gives_back = holding(guarded.hold.load());
    if (gives_back) {
        guarded.hold.store(given_for_stop);
        write_give_back();
    }
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, nullptr);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    raise(SIGTSTP);
    pthread_sigmask(SIG_UNBLOCK, &tstp, nullptr);  // stopped here until SIGCONT
    // SIGCONT's handler has mostly taken the terminal again by now. In an
    // orphaned process group the system discards the stop and no SIGCONT
    // comes, and where the handler runs late (ThreadSanitizer defers it),
    // it has not run yet: the terminal is taken here then, and the late
    // handler leaves it at that.
    int given_back = given_for_stop;
    if (gives_back && guarded.hold.compare_exchange_strong(given_back, retaken_by_stop)) write_take();
    handle_stops();
    errno = saved_errno;
}

void on_continue(int) {
    const int saved_errno = errno;
    // After a stop, or after SIGSTOP while the launcher held the terminal
    // (whoever had it meanwhile may have changed it); not while a command
    // has it.
    const int hold = guarded.hold.load();
    if (hold != given) {
        guarded.hold.store(held);
        if (hold != retaken_by_stop) write_take();
    }
    errno = saved_errno;
}

void on_resize(int) { guarded.resized_or_continued.store(true, std::memory_order_release); }

// `held_off`: the signals that wait until the terminal has been given back
// (from_outside(), made once for all the handlers: there are some fifty,
// and the set walks every signal number).
struct sigaction action_of(void (*handler)(int), int flags, const sigset_t& held_off) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = held_off;
    action.sa_flags = flags;
    return action;
}

void handle(int signal_number, void (*handler)(int), int flags, const sigset_t& held_off) {
    const struct sigaction action = action_of(handler, flags, held_off);
    sigaction(signal_number, &action, nullptr);
}

// An ending signal gives the terminal back, unless whoever started the
// launcher chose to ignore it (nohup): then it stays ignored. The handler
// goes in and the signal's disposition comes out in the same call, and an
// ignored one is put back at once; the caller holds the signals off
// meanwhile, so none reaches the handler in between.
void handle_unless_ignored(int signal_number, const sigset_t& held_off) {
    const struct sigaction action = action_of(on_ending, SA_RESETHAND, held_off);
    struct sigaction before {};
    if (sigaction(signal_number, &action, &before) == 0 && before.sa_handler == SIG_IGN) {
        sigaction(signal_number, &before, nullptr);
    }
}

}  // namespace

void watch(int fd, const termios& found, const termios& launcher_mode) {
    guarded.fd = fd;
    guarded.found = found;
    guarded.launcher_mode = launcher_mode;
}

bool prepare(const Texts& texts) {
    if (texts.give_back.size() > give_back_room || texts.hand_over.size() > hand_over_room ||
        texts.take.size() > take_room || texts.cursor_on.size() > cursor_room ||
        texts.cursor_off.size() > cursor_room) {
        return false;
    }
    const OutsideSignalsHeld held_off;
    return guarded.give_back.set(texts.give_back) && guarded.hand_over.set(texts.hand_over) &&
           guarded.take.set(texts.take) && guarded.cursor_on.set(texts.cursor_on) &&
           guarded.cursor_off.set(texts.cursor_off);
}

void note_cursor(std::string_view cursor_address, bool shown) {
    if (!guarded.cursor_at.set(cursor_address)) guarded.cursor_at.set({});
    guarded.cursor_shown.store(shown, std::memory_order_release);
}

void install_handlers() {
    const sigset_t held_off = from_outside();
    const OutsideSignalsHeld waiting(held_off);
    each_ending_signal([&](int signal_number) { handle_unless_ignored(signal_number, held_off); });
    handle_stops();
    handle(SIGCONT, on_continue, SA_RESTART, held_off);
    handle(SIGWINCH, on_resize, SA_RESTART, held_off);
}

void take() {
    const OutsideSignalsHeld held_off;
    tcsetattr(guarded.fd, TCSANOW, &guarded.launcher_mode);
    guarded.hold.store(held);
}

void hand_over() {
    const OutsideSignalsHeld held_off;
    if (!holding(guarded.hold.load())) return;
    write_texts({guarded.hand_over.get(), guarded.cursor_at.get(), guarded.cursor_on.get()});
    tcsetattr(guarded.fd, TCSADRAIN, &guarded.found);
    guarded.hold.store(given);
}

void give_back() {
    const OutsideSignalsHeld held_off;
    if (!holding(guarded.hold.load())) return;
    write_give_back();
    guarded.hold.store(given);
}

bool resized_or_continued() {
    if (!guarded.resized_or_continued.load(std::memory_order_relaxed)) return false;
    return guarded.resized_or_continued.exchange(false, std::memory_order_acq_rel);
}

void block_in_this_thread() {
    const sigset_t held_off = from_outside();
    pthread_sigmask(SIG_BLOCK, &held_off, nullptr);
}

void ignore_key_signals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, nullptr);
    sigaction(SIGQUIT, &ignore, nullptr);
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

}  // namespace kstrlhop::posix::terminal_guard
