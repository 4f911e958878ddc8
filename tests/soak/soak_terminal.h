// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The launcher in a pseudo-terminal of 80 x 25, its screen kept by libvterm:
// keys typed, output drained as it comes (the emulated terminal answers the
// launcher's cursor position requests), the screen read back by rows.

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soak {

using std::chrono::milliseconds;

class SoakTerminal {
public:
    // Starts `program` with exactly `environment`; throws when it cannot.
    SoakTerminal(const std::string& program, const std::vector<std::string>& environment);
    // Kills the program if it still runs.
    ~SoakTerminal();
    SoakTerminal(const SoakTerminal&) = delete;
    SoakTerminal& operator=(const SoakTerminal&) = delete;

    // Types the bytes, draining output whenever the terminal will not take more.
    void type(std::string_view bytes);
    // Takes in the output there is now; never waits.
    void take_output() { drain(milliseconds(0)); }
    // Drains output until none has come for `quiet`, or `limit` has passed.
    void settle(milliseconds quiet, milliseconds limit);
    // Drains output until `done` holds; false when `limit` passed first.
    bool wait_until(const std::function<bool()>& done, milliseconds limit);
    // Waits for the program to end and takes in the rest of its output;
    // the wait status, or nullopt when it still runs after `limit`.
    std::optional<int> wait_exit(milliseconds limit);
    // The wait status once the program has ended; never waits.
    std::optional<int> ended();
    // No process holds the terminal open any more (the program is ending).
    bool let_go() const { return master_closed_; }

    // Row r (1-25), trailing blanks trimmed; characters past ASCII as '?'.
    std::string row(int r) const;
    // The last rows that scrolled off the top, then rows 1-25, as row() gives them.
    std::vector<std::string> lines() const;
    // Every row, numbered, for failure messages.
    std::string dump() const;
    // The cursor shows: the launcher waits in a typed field.
    bool cursor_visible() const { return cursor_visible_; }
    // How often the title banner has been written so far.
    std::size_t titles_drawn() const { return titles_drawn_; }
    // The terminal's line settings are as they were before the program started.
    bool settings_restored() const;

private:
    bool drain(milliseconds wait);
    void take_in(std::string_view bytes);
    void answer_terminal_queries();
    void count_titles(std::string_view bytes);
    static void on_output(const char* bytes, std::size_t length, void* user);
    static int on_settermprop(VTermProp prop, VTermValue* value, void* user);
    static int on_scroll_off(int columns, const VTermScreenCell* cells, void* user);

    pid_t pid_ = -1;
    int master_ = -1;
    bool master_closed_ = false;
    std::optional<int> status_;
    termios at_start_{};
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};  // libvterm keeps a pointer to these
    bool cursor_visible_ = true;
    std::deque<std::string> scrolled_off_;
    std::string replies_;
    std::string banner_tail_;
    std::size_t titles_drawn_ = 0;
};

}  // namespace soak
