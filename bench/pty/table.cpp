// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "table.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "summary.h"

namespace bench {

namespace {

// Peaks come in KiB, while the memory target is stated in MiB.
constexpr double kib_per_mib = 1024.0;

// One finished line of the table. The cells are already text, in the order in which write() prints
// them.
struct Row {
    std::string figure;
    std::string launcher;
    std::string reference;
    std::string ratio;
    std::string target;
    std::string met;
};

// Divides the medians, launcher first: 3.0 against 2.0 gives "1.50x", and below 1 the launcher is
// the smaller. A reference median of 0, common for idle figures, gives "-" instead of a division
// by zero.
std::string ratio_of(const std::optional<Summary>& a, const std::optional<Summary>& b) {
    if (!a || !b || b->median == 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", a->median / b->median);
    return text;
}

// The limit is exclusive: an answer of exactly 2 ms counts as slow and fails the target. The texts
// "2 ms" below are written out by hand and have to change along with it.
constexpr double slowest_echo_ms = 2.0;

// How many answers took 2 ms or more: one slow key in hundreds is the
// machine's scheduling as often as the program.
std::string slow_ones(const std::vector<double>& milliseconds) {
    const auto slow =
        std::count_if(milliseconds.begin(), milliseconds.end(), [](double ms) { return ms >= slowest_echo_ms; });
    // Made to be appended to a spread: 0.5, 2.0 and 3.1 give ", 2 >= 2 ms", and no slow answers
    // add nothing.
    return slow == 0 ? std::string() : ", " + std::to_string(slow) + " >= 2 ms";
}

std::string verdict(bool met) { return met ? "yes" : "NO"; }

// Joins the samples of all kinds. Launches are not among them, since the runner files those under
// launch_ms.
std::vector<double> all_keys(const Figures& figures) {
    std::vector<double> all;
    for (const auto& [kind, values] : figures.echo_ms) all.insert(all.end(), values.begin(), values.end());
    return all;
}

// Picks one number out of each idle sample of a spot through `field`. A spot that was not visited
// gives an empty vector, which later shows as "-" and fails the target.
template <typename Field>
std::vector<double> idle_values(const Figures& figures, IdleSpot spot, Field field) {
    std::vector<double> values;
    const auto found = figures.idle.find(spot);
    if (found == figures.idle.end()) return values;
    for (const IdleSample& sample : found->second) values.push_back(field(sample));
    return values;
}

// The division keeps fractions, so even 1 ns of CPU time is above 0 and fails a target of 0,
// although it prints as "0 us".
double cpu_microseconds(const IdleSample& s) { return std::chrono::duration<double, std::micro>(s.cpu).count(); }
double wake_ups(const IdleSample& s) { return static_cast<double>(s.switches); }
double idle_output(const IdleSample& s) { return static_cast<double>(s.bytes); }

// Each method judges one group of figures and appends finished rows; nothing reaches the stream
// before write(). The order of the calls is thus the order of the table. Both Figures are held by
// reference and must outlive the object.
class Rows {
public:
    Rows(const Figures& launcher, const Figures& reference, std::chrono::seconds idle)
        : launcher_(launcher), reference_(reference), idle_(" over " + std::to_string(idle.count()) + " s, ") {}

    void startup() {
        const auto k = summarize(launcher_.startup_ms);
        const auto r = summarize(reference_.startup_ms);
        // Judged on medians, so one slow start does not decide: with a reference median of 10 ms,
        // up to 15 ms passes. Without samples on either side the verdict is "NO".
        const bool met = k && r && k->median <= 1.5 * r->median;
        add({"start-up to complete title screen", spread(k, " ms", 2), spread(r, " ms", 2), ratio_of(k, r), "<= 1.5x",
             verdict(met)});
    }

    // Both targets are absolute and use the largest sample, so a single start over the limit fails
    // the row. The reference is there for comparison only and does not affect the verdict.
    void first_screen() {
        const auto kb = summarize(launcher_.screen_bytes);
        const auto rb = summarize(reference_.screen_bytes);
        add({"first screen: bytes", spread(kb, " B", 0), spread(rb, " B", 0), ratio_of(kb, rb), "<= 320 B",
             verdict(kb && kb->max <= 320)});
        const auto kc = summarize(launcher_.screen_chunks);
        const auto rc = summarize(reference_.screen_chunks);
        add({"first screen: reads it came in", spread(kc, "", 0), spread(rc, "", 0), ratio_of(kc, rc), "1",
             verdict(kc && kc->max <= 1)});
    }

    // Compares the launcher at `spot` with the reference at its question, whichever spot is asked
    // for, because reference_script() keeps idle waits only there.
    void idle(IdleSpot spot, const std::string& where) {
        const auto kc = summarize(idle_values(launcher_, spot, cpu_microseconds));
        const auto rc = summarize(idle_values(reference_, IdleSpot::question, cpu_microseconds));
        // The target is exactly 0 in the largest sample: one window with any CPU time fails it.
        add({"idle CPU" + idle_ + where, spread(kc, " us", 0), spread(rc, " us", 0), ratio_of(kc, rc), "0",
             verdict(kc && kc->max == 0)});
        const auto kw = summarize(idle_values(launcher_, spot, wake_ups));
        const auto rw = summarize(idle_values(reference_, IdleSpot::question, wake_ups));
        add({"idle wake-ups" + idle_ + where, spread(kw, "", 0), spread(rw, "", 0), ratio_of(kw, rw), "0",
             verdict(kw && kw->max == 0)});
        // This row appears only when something was written during a window, so it is always a
        // failure; a quiet launcher has no such row.
        const auto ko = summarize(idle_values(launcher_, spot, idle_output));
        if (ko && ko->max > 0) {
            add({"output while idle, " + where, spread(ko, " B", 0), "-", "-", "0", verdict(false)});
        }
    }

    // Sets one group of launcher keys against all keys of the reference, whatever their kind.
    void echo(const std::string& what, const std::vector<double>& launcher_keys) {
        const std::vector<double> reference_keys = all_keys(reference_);
        const auto k = summarize(launcher_keys);
        const auto r = summarize(reference_keys);
        // Both conditions must hold. With a reference median of 0.5 ms the launcher's may be at
        // most 0.65 ms, and even then a single key of 2 ms or more fails the row.
        const bool met = k && r && k->median <= 1.3 * r->median && k->max < slowest_echo_ms;
        const std::string count = k ? std::to_string(k->count) : "0";
        add({"key-to-echo, " + what + " (" + count + " keys)", spread(k, " ms", 3) + slow_ones(launcher_keys),
             spread(r, " ms", 3) + slow_ones(reference_keys), ratio_of(k, r), "<= 1.3x, max < 2 ms", verdict(met)});
    }

    // The last row pools the samples of the three before it, so a slow key there shows up twice.
    void echoes() {
        echo("refused: bell", kind(KeyKind::refused));
        echo("accepted: echo + name", kind(KeyKind::accepted));
        echo("typed in Demo name:", kind(KeyKind::typed));
        echo("all", all_keys(launcher_));
    }

    // For information: without a target, both the target and the verdict are "-".
    void whole_pass() {
        const auto k = summarize(launcher_.pass_ms);
        const auto r = summarize(reference_.pass_ms);
        add({"whole warp pass, title to fresh title", spread(k, " ms", 2), spread(r, " ms", 2), ratio_of(k, r), "-",
             "-"});
    }

    // Uses every launching key, from measured and timed passes alike, and has no target either.
    void launch() {
        const auto k = summarize(launcher_.launch_ms);
        const auto r = summarize(reference_.launch_ms);
        add({"launch: Enter to fresh first screen", spread(k, " ms", 2), spread(r, " ms", 2), ratio_of(k, r), "-",
             "-"});
    }

    // Converts before summing up, so that the limit of 2.5 applies in MiB. The largest session
    // decides, and the reference does not count towards the verdict.
    void peak_memory() {
        std::vector<double> k_mib;
        std::vector<double> r_mib;
        for (double kib : launcher_.peak_kib) k_mib.push_back(kib / kib_per_mib);
        for (double kib : reference_.peak_kib) r_mib.push_back(kib / kib_per_mib);
        const auto k = summarize(k_mib);
        const auto r = summarize(r_mib);
        add({"peak memory (VmHWM)", spread(k, " MiB", 2), spread(r, " MiB", 2), ratio_of(k, r), "<= 2.5 MiB",
             verdict(k && k->max <= 2.5)});
    }

    // Writes tab-separated cells without a header row.
    void write(std::ostream& out) const {
        for (const Row& row : rows_) {
            out << row.figure << '\t' << row.launcher << '\t' << row.reference << '\t' << row.ratio << '\t'
                << row.target << '\t' << row.met << '\n';
        }
    }

private:
    // Looks up with find(), since operator[] would insert a missing kind and can't be used on
    // const figures. No samples of a kind give an empty vector, shown as "-" with 0 keys.
    std::vector<double> kind(KeyKind k) const {
        const auto found = launcher_.echo_ms.find(k);
        return found == launcher_.echo_ms.end() ? std::vector<double>{} : found->second;
    }
    void add(Row row) { rows_.push_back(std::move(row)); }

    const Figures& launcher_;
    const Figures& reference_;
    std::string idle_;
    std::vector<Row> rows_;
};

}  // namespace

// The calls set the order of the rows, and write() must come last, as rows added after it would
// not be printed. `idle` only labels the idle rows and should be the time that the samples were
// taken over.
void write_rows(std::ostream& out, const Figures& launcher, const Figures& reference, std::chrono::seconds idle) {
    Rows rows(launcher, reference, idle);
    rows.startup();
    rows.first_screen();
    rows.idle(IdleSpot::question, "demo question");
    rows.idle(IdleSpot::field, "Demo name: field");
    rows.echoes();
    rows.whole_pass();
    rows.launch();
    rows.peak_memory();
    rows.write(out);
}

}  // namespace bench
