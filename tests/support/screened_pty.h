// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// A program on a pseudo-terminal with an emulated screen on the other
// side: what it writes is kept and drawn as it comes, and the questions it
// asks the terminal are answered at once, as a real terminal would.

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "emulated_screen.h"
#include "pty_process.h"

namespace support {

// How the terminal's answers to the program's questions reach it: at once
// by default, as from a terminal on the same machine; or as over a slow or
// distant link, late, cut in pieces, a byte at a time; or not at all.
struct AnswerStyle {
    // Each answer leaves this long after the question came.
    Clock::duration delay{};
    // Each answer is cut in two, the second half this long after the first.
    std::optional<Clock::duration> cut_gap{};
    // Each byte of an answer leaves this long after the one before.
    Clock::duration byte_gap{};
    // The status question ESC [ 5 n goes unanswered (st answers the cursor
    // question but not this one).
    bool no_status_answer = false;
    // Answers to the cursor question ESC [ 6 n go unanswered.
    bool no_cursor_answer = false;
};

struct ScreenSetup {
    ScreenSize size{};
    // Rows scrolled off the top that the screen keeps (0: none).
    std::size_t scrollback_rows = 0;
    // What the terminal was sent before the program started (modes that
    // the shell left on, say).
    std::string terminal_state{};
    AnswerStyle answers{};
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
    // From now on the terminal answers as `style` says.
    void answer_with(const AnswerStyle& style) { answers_ = style; }
    // The window changes size and the screen follows; false when the terminal refused.
    bool resize(ScreenSize size);
    // The window changes size, and the terminal moves its whole screen up
    // `rows` rows as it does so (urxvt and GNU screen do when a window that
    // grew shrinks again): the top rows go, the cursor moves up with the
    // rest.
    bool resize_moving_up(ScreenSize size, int rows);

    // Every byte the program (and what it ran) wrote to the terminal so far.
    const std::string& output() const { return output_; }
    const EmulatedScreen& screen() const { return screen_; }
    PtyProcess& process() { return process_; }
    const PtyProcess& process() const { return process_; }

private:
    void take_in(std::string_view bytes);
    void answer_queries();
    // Sends the answers whose time has come.
    void send_due_answers();
    // How long a wait may last before the next answer is due.
    Clock::duration until_next_answer(Clock::duration wait) const;

    struct Due {
        Clock::time_point at;
        std::string bytes;
    };

    EmulatedScreen screen_;  // before the process: it is there before the program starts
    PtyProcess process_;
    std::string output_;
    AnswerStyle answers_;
    std::deque<Due> due_;
};

}  // namespace support
