// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "measures.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace bench {

namespace {

using std::chrono::milliseconds;

// A screen is complete once this long passes without more output.
constexpr std::chrono::microseconds screen_quiet{5000};
// A paste is taken in once this long passes without more output.
constexpr milliseconds paste_quiet{500};
constexpr milliseconds settle_before_paste{50};
constexpr milliseconds patience{5000};
// Given to a session whose program has something in front of it: strace stops the program at its
// system calls, so screens take longer to arrive than in a plain run.
constexpr milliseconds traced_patience{30000};
// Characters typed into the field before they are erased again: the
// launcher's field takes 255, dialog's box row shows 56.
constexpr int typed_before_erasing = 40;
constexpr std::string_view erase = "\x7f";  // Backspace on xterm-256color

// Counting in double keeps the fraction of a millisecond: 1500 microseconds give 1.5, where whole
// milliseconds would give 1.
double milliseconds_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The number behind `field` (in kB) in a /proc file of `pid`.
std::optional<double> proc_kib(pid_t pid, const std::string& file, std::string_view field) {
    // A file that cannot be opened, as when the process is gone, yields no lines, so the result is
    // nullopt and not zero. stod skips the blanks after the field name and stops before the unit:
    // "VmHWM:   5120 kB" gives 5120.
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(field)) return std::stod(line.substr(field.size()));
    }
    return std::nullopt;
}

std::optional<double> peak_kib(pid_t pid) { return proc_kib(pid, "status", "VmHWM:"); }

// The calls of strace -c's "total" row: "100.00 seconds usecs/call calls [errors] total".
std::optional<long long> total_calls(const std::filesystem::path& summary) {
    std::ifstream in(summary);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> word{std::istream_iterator<std::string>(words), {}};
        // The calls are the fourth word whether or not the errors column is filled: "100.00 0.002
        // 4 480 total" and "100.00 0.002 4 480 7 total" both give 480. With fewer than five words,
        // word[3] could be "total" itself, on which stoll throws.
        if (word.size() >= 5 && word.back() == "total") return std::stoll(word[3]);
    }
    return std::nullopt;
}

// The key typed into the field shows where the cursor stood, and the
// cursor moves on by one.
ScreenTest echoed(char key, support::Position before) {
    // With 'c' typed at column 13, this holds once column 13 shows c and the cursor is at 14. Both
    // are needed, as the character may be drawn before the cursor is placed.
    return [key, before](const support::EmulatedScreen& screen) {
        const std::optional<support::Cell> cell = screen.cell(before.row, before.col);
        return screen.cursor() == support::Position{before.row, before.col + 1} && cell &&
               cell->ch == static_cast<char32_t>(key);
    };
}

// The character before the cursor is gone (a blank or the field's fill
// stands there) and the cursor is back by one.
ScreenTest erased(const support::EmulatedScreen& before) {
    // Must be called before Backspace is pressed, since it notes the character about to go. With
    // the cursor at column 52, that is the one in column 51. Comparing with the old character, not
    // with a blank, lets any fill pass.
    const support::Position back{before.cursor().row, before.cursor().col - 1};
    const std::optional<support::Cell> gone = before.cell(back.row, back.col);
    return [back, gone](const support::EmulatedScreen& screen) {
        const std::optional<support::Cell> cell = screen.cell(back.row, back.col);
        return screen.cursor() == back && gone && cell && cell->ch != gone->ch;
    };
}

// The fresh first screen after a command: its question is written again
// and the screen is complete.
ScreenTest fresh(const Contender& program, const Session& session) {
    // Must be called before the command key is pressed: the question is searched for only in
    // output past this point, so the one already on the screen does not count. The test holds
    // references, so program and session must outlive it.
    const std::size_t from = session.output().size();
    return [&program, &session, from](const support::EmulatedScreen& screen) {
        return session.output().find(program.question, from) != std::string::npos && program.first_screen(screen);
    };
}

}  // namespace

Session Measures::open(const Contender& program, std::vector<std::string> in_front) const {
    // Chosen before the program's own words are appended, after which in_front is no longer empty.
    const milliseconds wait = in_front.empty() ? patience : traced_patience;
    in_front.insert(in_front.end(), program.command.begin(), program.command.end());
    return Session(in_front, environment_, wait);
}

Clock::time_point Measures::first_screen(Session& session, const Contender& program) const {
    return session.await_then_quiet(program.first_screen, program.name + "'s first screen", screen_quiet);
}

void Measures::start_up(const Contender& program, Figures& figures) const {
    Session session = open(program);
    const Clock::time_point shown = first_screen(session, program);
    figures.startup_ms.push_back(milliseconds_between(session.started(), shown));
    // Taken before the farewell, whose output would otherwise be counted too.
    figures.screen_bytes.push_back(static_cast<double>(session.output().size()));
    farewell(session, program, figures);
}

void Measures::cycles_and_memory(const Contender& program, Figures& figures) const {
    // check_launches counts every line in the log, so those of earlier sessions must go first.
    std::filesystem::remove(log_);
    Session session = open(program);
    first_screen(session, program);
    if (!program.command_key.empty()) {
        for (int i = 0; i < settings_.cycles; ++i) {
            session.settle(settings_.settle);
            const ScreenTest done = fresh(program, session);
            const Clock::time_point pressed = session.press(program.command_key);
            const Clock::time_point shown = session.await(done, "fresh first screen");
            figures.cycle_ms.push_back(milliseconds_between(pressed, shown));
        }
    }
    reach_field(session, program);
    // Read while the program is still running, since an ended process has no memory to report. A
    // figure that cannot be read adds no sample.
    if (const std::optional<double> peak = peak_kib(session.pid())) figures.peak_kib.push_back(*peak);
    if (const std::optional<double> dirty = proc_kib(session.pid(), "smaps_rollup", "Private_Dirty:")) {
        figures.dirty_kib.push_back(*dirty);
    }
    farewell(session, program, figures);
    // A program without a command key must have started no interpreter; a missing log counts as
    // zero launches.
    check_launches(program.command_key.empty() ? 0 : settings_.cycles, figures);
}

void Measures::reach_field(Session& session, const Contender& program) const {
    if (program.to_field.empty()) return;
    session.press(program.to_field);
    session.await_then_quiet(program.in_field, program.name + "'s field", screen_quiet);
}

void Measures::typing(const Contender& program, int cpus, Figures& figures) const {
    Session session = open(program);
    first_screen(session, program);
    reach_field(session, program);
    std::vector<double>& timed = figures.echo_ms[cpus];
    for (int typed = 0; typed < settings_.keys;) {
        // 80 keys make two bursts of 40; 90 make 40, 40 and 10.
        const int burst = std::min(typed_before_erasing, settings_.keys - typed);
        for (int i = 0; i < burst; ++i) {
            // Neighbouring keys always differ, from a to z and round again, so an echo is not
            // mistaken for that of the key before.
            const char key = static_cast<char>('a' + i % 26);
            session.settle(settings_.settle);
            // Read after settling and before the press, so that it is the place where the key will
            // appear.
            const support::Position before = session.screen().cursor();
            const Clock::time_point pressed = session.press(std::string_view(&key, 1));
            timed.push_back(milliseconds_between(pressed, session.await(echoed(key, before), "echo")));
        }
        // Back to an empty field, each Backspace answered before the next.
        for (int i = 0; i < burst; ++i) {
            const ScreenTest done = erased(session.screen());
            session.press(erase);
            session.await(done, "erasure");
        }
        typed += burst;
    }
    farewell(session, program, figures);
}

void Measures::paste(const Contender& program, Figures& figures) const {
    Session session = open(program);
    first_screen(session, program);
    // What the program sets up at its first key wait is not the paste's.
    session.settle(settle_before_paste);
    const std::optional<double> before = peak_kib(session.pid());
    session.paste(std::string(static_cast<std::size_t>(settings_.pasted), 'x'));
    session.quiet_for(paste_quiet);
    const std::optional<double> after = peak_kib(session.pid());
    // VmHWM is a high-water mark: going from 4000 to 4600 kB gives 600, while memory that stays
    // below the earlier peak does not show.
    if (before && after) figures.paste_growth_kib.push_back(*after - *before);
    farewell(session, program, figures);
}

void Measures::system_calls(const Contender& program, Figures& figures) const {
    // Zero cycles would leave nothing to divide by below.
    if (settings_.strace.empty() || program.command_key.empty() || settings_.cycles == 0) return;
    const std::optional<long long> plain = calls_with(program, 0, figures);
    const std::optional<long long> cycled = calls_with(program, settings_.cycles, figures);
    if (!plain || !cycled) return;
    figures.calls_start_to_end = static_cast<double>(*plain);
    // Start and farewell are in both runs and cancel out: 300 calls plain and 1300 with 10 cycles
    // make 100 a cycle.
    figures.calls_per_cycle = static_cast<double>(*cycled - *plain) / settings_.cycles;
}

std::optional<long long> Measures::calls_with(const Contender& program, int cycles, Figures& figures) const {
    const std::filesystem::path summary = workspace_ / "strace-summary";
    // A summary left by the run before must not be read as this one's.
    std::filesystem::remove(summary);
    {
        // The session has a block of its own, so it has ended before the summary is read; strace
        // writes its totals at the end. With -f, the calls of child processes count as well, so
        // the command's are included.
        Session session = open(program, {settings_.strace, "-f", "-c", "-o", summary.string(), "--"});
        first_screen(session, program);
        for (int i = 0; i < cycles; ++i) {
            const ScreenTest done = fresh(program, session);
            session.press(program.command_key);
            session.await(done, "fresh first screen");
        }
        farewell(session, program, figures);
    }
    const std::optional<long long> calls = total_calls(summary);
    if (!calls) figures.problems.push_back("strace left no summary in " + summary.string());
    return calls;
}

void Measures::farewell(Session& session, const Contender& program, Figures& figures) const {
    // A bad status is noted, not thrown, so the figures already taken stay and the caller goes on.
    if (session.end_with(program.farewell_key) != 0) {
        figures.problems.push_back("did not end with status 0 after its farewell key");
    }
}

void Measures::check_launches(int expected, Figures& figures) const {
    std::ifstream in(log_);
    int launches = 0;
    // A line with unexpected arguments is reported and still counted as a launch, so it does not
    // also upset the total.
    for (std::string line; std::getline(in, line); ++launches) {
        if (line != "interpreter|-c|doom") figures.problems.push_back("the interpreter was given [" + line + "]");
    }
    if (launches != expected) {
        figures.problems.push_back("started the interpreter " + std::to_string(launches) + " times where " +
                                   std::to_string(expected) + " were asked for");
    }
}

}  // namespace bench
