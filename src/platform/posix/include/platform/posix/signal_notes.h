// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Signals from outside are never handled where they land. The launcher has
// one thread; it holds them off (blocks them) from its first moment and
// reads them as notes from one descriptor (signalfd), at the same polls
// that read the terminal, and the main flow acts on them: gives the
// terminal back, stops, continues, follows a resize or ends by the signal.
// Only crashes are handled where they happen (terminal_guard.h).
//
// The signals noted:
//   every signal whose default action ends a program and that no fault
//   raises (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
//   SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR,
//   SIGSTKFLT, SIGRTMIN to SIGRTMAX)   the launcher ends by it; one that
//                                      was ignored at start stays ignored
//   SIGTSTP    the terminal given back, then the launcher stops
//   SIGCONT    the launcher takes the terminal again
//   SIGWINCH   the window changed: where the screen went is asked
//   SIGCHLD    a command ended

#include <bitset>
#include <csignal>

namespace kstrlhop::posix {

// What a noted signal asks of the launcher.
enum class SignalMeaning {
    end,       // end by it (its default action), the terminal given back
    stop,      // stop as it would, the terminal given back meanwhile
    resume,    // continued: take the terminal again
    resize,    // the window changed size
    child,     // a command ended or changed
};

SignalMeaning meaning_of(int signal_number);

// Signals noted at once, by number; each standard signal is noted once
// however often it came.
using NotedSignals = std::bitset<NSIG>;

class SignalNotes {
public:
    // Holds the signals off and opens the descriptor they are read from.
    // Throws StartError when the descriptor cannot be had.
    SignalNotes();
    // Closes the descriptor; the signals stay held off, as the program ends.
    ~SignalNotes();
    SignalNotes(const SignalNotes&) = delete;
    SignalNotes& operator=(const SignalNotes&) = delete;

    // Readable when a signal is noted.
    int fd() const { return fd_; }
    // The signals noted since the last read; never waits.
    NotedSignals read();
    // Keeps `signals` back for a later read().
    void keep(const NotedSignals& signals) { kept_ |= signals; }

    // How the program stops.
    enum class Stopping {
        // The launcher gave the terminal back: an ending signal, already
        // noted or sent while it is stopped, ends it.
        terminal_given_back,
        // With a command that has the terminal (Ctrl+Z at it): signals wait
        // for the command, Ctrl+C and Ctrl+\ typed at it among them.
        with_the_command,
    };
    // Stops the program as SIGTSTP does, and returns once it is continued
    // (at once in an orphaned process group, where the system drops the
    // stop).
    void stop_as_asked(Stopping stopping);

private:
    sigset_t set_{};
    int fd_ = -1;
    NotedSignals kept_;
};

// Ends the program by `signal_number` as its default action does. The
// caller has given the terminal back.
[[noreturn]] void end_by(int signal_number);

}  // namespace kstrlhop::posix
