// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// A program on a pseudo-terminal with an emulated screen on the other
// side: what it writes is kept and drawn as it comes, and the questions it
// asks the terminal are answered at once, as a real terminal would.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "emulated_screen.h"
#include "pty_process.h"

namespace support {

struct ScreenSetup {
    ScreenSize size{};
    // Rows scrolled off the top that the screen keeps (0: none).
    std::size_t scrollback_rows = 0;
    // What the terminal was sent before the program started (modes that
    // the shell left on, say).
    std::string terminal_state{};
};

class ScreenedPty {
public:
    // The screen is set up first, then the program starts; throws std::runtime_error when it cannot.
    ScreenedPty(const ScreenSetup& screen, const Spawn& spawn);

    // Types the bytes, taking in output whenever the terminal will not take
    // more; false when it no longer takes any.
    bool send(std::string_view bytes);
    // Waits up to `wait` for output and takes in all there is; true if any came.
    bool pump(Clock::duration wait);
    // The same, but takes in only what one read of a few kilobytes brings,
    // as a terminal busy with something else reads.
    bool pump_once(Clock::duration wait);
    // Takes in output for the whole of `duration`.
    void pump_for(Clock::duration duration);
    // Takes in output until `done` holds; false when `limit` passed first.
    bool wait_until(const std::function<bool()>& done, Clock::duration limit);
    // Waits for the program to end, then takes in the rest of its output;
    // the wait status, or nullopt when it still runs after `limit`.
    std::optional<int> wait_exit(Clock::duration limit);

    // The terminal shows `bytes` as if another program wrote them, such
    // as the shell once the program has ended.
    void show(std::string_view bytes);
    // The left mouse button clicked on a cell (1-based); the terminal
    // reports it only when a mouse mode is on.
    void click(int r, int c);
    // Whether DEC private mode `mode` is set on the terminal, as it answers DECRQM.
    ModeAnswer dec_mode(int mode);
    // The window changes size and the screen follows; false when the terminal refused.
    bool resize(ScreenSize size);

    // Every byte the program (and what it ran) wrote to the terminal so far.
    const std::string& output() const { return output_; }
    const EmulatedScreen& screen() const { return screen_; }
    PtyProcess& process() { return process_; }
    const PtyProcess& process() const { return process_; }

private:
    void take_in(std::string_view bytes);
    void answer_queries();

    EmulatedScreen screen_;  // before the process: it is there before the program starts
    PtyProcess process_;
    std::string output_;
};

}  // namespace support
