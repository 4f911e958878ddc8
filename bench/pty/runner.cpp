// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "runner.h"

#include "task_stats.h"

namespace bench {

namespace {

// The first screen is complete once this long passes without more output.
constexpr std::chrono::microseconds screen_quiet{5000};
// Given to a program to end after the farewell key, apart from the patience that the settings
// allow for an answer.
constexpr std::chrono::milliseconds exit_patience{3000};

// Keeps the fraction: 1500 microseconds become 1.5.
double milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

// Runs `body`; a miss it reports names the program.
template <typename Body>
void on_behalf_of(const Script& script, Body body) {
    // Only BenchError is caught and worded anew; other exceptions, such as the runtime_error of a
    // failed fork, pass through unchanged.
    try {
        body();
    } catch (const BenchError& miss) {
        throw BenchError(script.program_name + ": " + miss.what());
    }
}

}  // namespace

Answer Runner::first_screen(Conversation& talk, const Script& script) {
    talk.mark();
    return talk.await(script.first_screen, "the first screen", screen_quiet);
}

// Spawns a new program for each sample. The figures are added only after the first screen has
// arrived, so a start that misses it leaves no half-filled sample.
void Runner::start_once(const Script& script, Figures& figures) {
    on_behalf_of(script, [&] {
        TimedPty program(launch_);
        Conversation talk(program, settings_.patience);
        const Answer screen = first_screen(talk, script);
        figures.startup_ms.push_back(milliseconds(screen.at - program.started()));
        figures.screen_bytes.push_back(static_cast<double>(screen.bytes));
        figures.screen_chunks.push_back(static_cast<double>(screen.chunks));
        say_farewell(talk, program, script, figures);
    });
}

void Runner::session(const Script& script, Figures& figures) {
    on_behalf_of(script, [&] {
        TimedPty program(launch_);
        Conversation talk(program, settings_.patience);
        first_screen(talk, script);
        // Drops what the log gained before this point, so that the first check_launch() sees only
        // launches of this session.
        log_.new_lines();
        // Idle windows are taken in the first pass only, as each one costs the whole idle time:
        // with the defaults, 5 s per window.
        for (int i = 0; i < settings_.measured_passes; ++i) measured_pass(talk, program, script, i == 0, figures);
        // A script without a pass, such as a peer's, has to skip this: timed_pass() needs at least
        // one step to have a first key.
        if (!script.pass.empty()) {
            for (int i = 0; i < settings_.timed_passes; ++i) timed_pass(talk, script, figures);
        }
        talk.listen(settings_.settle);
        // Read before the farewell key, while the process still exists, and after all passes, so
        // that the peak covers them.
        figures.peak_kib.push_back(static_cast<double>(peak_resident_kib(program.pid())));
        if (settings_.memory_map) figures.resident_at_peak.push_back(resident_by_mapping(program.pid()));
        say_farewell(talk, program, script, figures);
    });
}

void Runner::measured_pass(Conversation& talk, TimedPty& program, const Script& script, bool with_idle,
                           Figures& figures) {
    for (const Step& step : script.measured) {
        // The window comes before the key is pressed, while the program waits at the spot that the
        // step names.
        if (with_idle && step.idle_before) figures.idle[*step.idle_before].push_back(idle_window(talk, program));
        measured_key(talk, step, figures);
    }
    check_launch(script.measured_launch, figures);
}

// Settles, presses and waits for the complete answer. A launch goes to launch_ms instead of
// echo_ms, which keeps its longer time out of the key-to-echo figures.
void Runner::measured_key(Conversation& talk, const Step& step, Figures& figures) {
    talk.listen(settings_.settle);
    const Clock::time_point sent = talk.press(step.key);
    const Answer answer = talk.await(step.answer, step.label);
    const double took = milliseconds(answer.at - sent);
    if (step.kind == KeyKind::unmeasured) {
        figures.launch_ms.push_back(took);
    } else {
        figures.echo_ms[step.kind].push_back(took);
    }
}

IdleSample Runner::idle_window(Conversation& talk, TimedPty& program) {
    // Lets the work on the previous key finish first, or it would be counted as idle cost.
    talk.listen(settings_.settle);
    const TaskTotals before = task_totals(program.pid());
    const std::size_t bytes = talk.listen(settings_.idle);
    const TaskTotals after = task_totals(program.pid());
    // The totals only grow, so the differences belong to the window alone: 120 switches before and
    // 123 after are 3 wake-ups.
    return IdleSample{after.cpu - before.cpu, after.switches - before.switches, bytes};
}

// Timed from the first key to the arrival of the fresh title screen.
void Runner::timed_pass(Conversation& talk, const Script& script, Figures& figures) {
    talk.listen(settings_.settle);
    std::optional<Clock::time_point> first_key;
    Answer last;
    for (const Step& step : script.pass) {
        const Clock::time_point sent = talk.press(step.key);
        if (!first_key) first_key = sent;
        last = talk.await(step.answer, step.label);
        // Launches are timed here as well, so launch_ms mixes samples from measured and timed
        // passes.
        if (step.kind == KeyKind::unmeasured) figures.launch_ms.push_back(milliseconds(last.at - sent));
    }
    // Spans the whole pass, with the time between an answer and the next key. Keys at 0 and 3 ms
    // with answers at 2 and 7 ms make a pass of 7 ms.
    figures.pass_ms.push_back(milliseconds(last.at - *first_key));
    check_launch(script.pass_launch, figures);
}

// An empty `expected`: nothing was launched.
void Runner::check_launch(const std::string& expected, Figures& figures) {
    // Asking for the new lines also uses them up, so this has to run once after each pass; a
    // skipped check would leave its lines to the next one.
    const std::vector<std::string> lines = log_.new_lines();
    if (expected.empty() && lines.empty()) return;
    if (lines.size() == 1 && lines.front() == expected) return;
    std::string got;
    for (const std::string& line : lines) got += " [" + line + "]";
    // Noted instead of thrown, so that the session goes on. A launch logged twice reads "expected
    // the launch [x], the log has [x] [x]".
    figures.problems.push_back((expected.empty() ? "expected no launch" : "expected the launch [" + expected + "]") +
                               ", the log has" + (got.empty() ? std::string(" nothing") : got));
}

void Runner::say_farewell(Conversation& talk, TimedPty& program, const Script& script, Figures& figures) {
    talk.press(script.farewell_key);
    const std::optional<int> status = program.wait_exit(exit_patience);
    // An empty optional also differs from 0, so a timeout and a death by signal are noted just
    // like a non-zero status.
    if (status != 0) {
        figures.problems.push_back(script.program_name + " did not end with status 0 after the farewell key");
    }
}

}  // namespace bench
