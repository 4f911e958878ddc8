// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/signal_notes.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

#include "platform/start_error.h"

namespace kstrlhop::posix {

namespace {

// Signals whose default action is to stop, continue or do nothing, and
// SIGKILL and SIGSTOP, which nothing can hold off.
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

// Raised by what the program does itself: they are crashes, handled where
// they happen.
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

bool noted(int signal_number) {
    switch (signal_number) {
        case SIGTSTP:
        case SIGCONT:
        case SIGWINCH:
        case SIGCHLD: return true;
        default: return ends_the_program_by_default(signal_number) && !is_fault(signal_number);
    }
}

// The signals noted: those above that the C library does not keep for
// itself and that were not ignored when the launcher started (nohup).
// Commands must learn of their children ending, so SIGCHLD is never left
// ignored.
sigset_t noted_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal_number = 1; signal_number <= SIGRTMAX; ++signal_number) {
        if (!noted(signal_number)) continue;
        struct sigaction found {};
        if (sigaction(signal_number, nullptr, &found) != 0) continue;
        if (found.sa_handler == SIG_IGN) {
            if (signal_number != SIGCHLD) continue;
            struct sigaction usual {};
            usual.sa_handler = SIG_DFL;
            sigemptyset(&usual.sa_mask);
            sigaction(SIGCHLD, &usual, nullptr);
        }
        sigaddset(&set, signal_number);
    }
    return set;
}

}  // namespace

SignalMeaning meaning_of(int signal_number) {
    switch (signal_number) {
        case SIGTSTP: return SignalMeaning::stop;
        case SIGCONT: return SignalMeaning::resume;
        case SIGWINCH: return SignalMeaning::resize;
        case SIGCHLD: return SignalMeaning::child;
        default: return SignalMeaning::end;
    }
}

SignalNotes::SignalNotes() : set_(noted_set()) {
    pthread_sigmask(SIG_BLOCK, &set_, nullptr);
    fd_ = signalfd(-1, &set_, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        pthread_sigmask(SIG_UNBLOCK, &set_, nullptr);
        const std::string lack = error == ENOMEM ? "no memory left" : "no file descriptor left";
        throw StartError{"kstrlhop: " + lack + " for the signals' notes (" + std::strerror(error) + ")"};
    }
}

SignalNotes::~SignalNotes() { ::close(fd_); }

NotedSignals SignalNotes::read() {
    NotedSignals signals = kept_;
    kept_.reset();
    signalfd_siginfo infos[8];
    for (;;) {
        const ssize_t n = ::read(fd_, infos, sizeof infos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (std::size_t i = 0; i < static_cast<std::size_t>(n) / sizeof infos[0]; ++i) {
            const auto signal_number = static_cast<std::size_t>(infos[i].ssi_signo);
            if (signal_number < signals.size()) signals.set(signal_number);
        }
    }
    return signals;
}

void end_by(int signal_number) {
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    sigemptyset(&usual.sa_mask);
    sigaction(signal_number, &usual, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    raise(signal_number);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    // Only a signal whose default is to carry on gets here.
    _exit(128 + signal_number);
}

void SignalNotes::stop_as_asked(Stopping stopping) {
    // With the terminal given back, the ending signals come through first:
    // one already here ends the program now, one that comes while it is
    // stopped ends it then. With a command's, they wait for it to end.
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal_number = 1; signal_number <= SIGRTMAX; ++signal_number) {
        if (stopping == Stopping::terminal_given_back && sigismember(&set_, signal_number) == 1 &&
            meaning_of(signal_number) == SignalMeaning::end) {
            sigaddset(&ending, signal_number);
        }
    }
    sigset_t before;
    pthread_sigmask(SIG_UNBLOCK, &ending, &before);
    // Then the stop, sent to the process as a stop from outside is.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    kill(getpid(), SIGTSTP);
    pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    // Continued.
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    // The SIGCONT that continued it is acted on by the caller, once: it is
    // no note.
    sigset_t resume;
    sigemptyset(&resume);
    sigaddset(&resume, SIGCONT);
    const timespec now{};
    while (sigtimedwait(&resume, nullptr, &now) < 0 && errno == EINTR) {
    }
}

}  // namespace kstrlhop::posix
