// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The launcher in a pseudo-terminal of 80 x 25, its screen kept by libvterm:
// keys typed, output drained as it comes (the emulated terminal answers the
// launcher's cursor position requests), the screen read back by rows.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screened_pty.h"

namespace soak {

using std::chrono::milliseconds;

class SoakTerminal {
public:
    // Starts `program` with exactly `environment`; throws when it cannot.
    SoakTerminal(const std::string& program, const std::vector<std::string>& environment);

    // Types the bytes, draining output whenever the terminal will not take more.
    void type(std::string_view bytes) { terminal_.send(bytes); }
    // Takes in the output there is now; never waits.
    void take_output() { terminal_.pump(milliseconds(0)); }
    // Drains output until none has come for `quiet`, or `limit` has passed.
    void settle(milliseconds quiet, milliseconds limit);
    // Drains output until `done` holds; false when `limit` passed first,
    // or the program let go of the terminal without it.
    bool wait_until(const std::function<bool()>& done, milliseconds limit);
    // Waits for the program to end and takes in the rest of its output;
    // the wait status, or nullopt when it still runs after `limit`.
    std::optional<int> wait_exit(milliseconds limit) { return terminal_.wait_exit(limit); }
    // The wait status once the program has ended; never waits.
    std::optional<int> ended() { return terminal_.process().exit_status(); }
    // No process holds the terminal open any more (the program is ending).
    bool let_go() const { return terminal_.process().closed(); }
    // Drains output until the program waits for a key with nothing left to
    // do: asleep in poll(2) with no time-out, no command running, every typed
    // byte read, and so twice `quiet` apart with no output between. False when `limit`
    // passed first or the program ended. On a loaded machine a program can
    // take long to work through what was typed ahead (each F1 a command);
    // a key typed meanwhile reaches it while a command runs, where it is
    // an ordinary key, not the hotkey.
    bool wait_idle(milliseconds quiet, milliseconds limit);

    // Row r (1-25), trailing blanks trimmed.
    std::string row(int r) const { return terminal_.screen().row(r); }
    // The last rows that scrolled off the top, then rows 1-25, as row() gives them.
    std::vector<std::string> lines() const;
    // Every row, numbered, for failure messages.
    std::string dump() const;
    // The cursor shows: the launcher waits in a typed field.
    bool cursor_visible() const { return terminal_.screen().cursor_visible(); }
    // How often the title banner has been written so far.
    std::size_t titles_drawn() const;
    // The terminal's line settings are as they were before the program started.
    bool settings_restored() const;

private:
    bool looks_idle() const;

    support::ScreenedPty terminal_;
    // The banner may be cut between two reads: counted up to here, searched from there.
    mutable std::size_t titles_drawn_ = 0;
    mutable std::size_t titles_searched_from_ = 0;
};

}  // namespace soak
