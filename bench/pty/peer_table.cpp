// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "peer_table.h"

#include <functional>

#include "summary.h"

namespace bench {

namespace {

// VmHWM figures are kept in KiB and turned into MiB only for the table.
constexpr double kib_per_mib = 1024.0;

using Values = std::function<std::vector<double>(const Figures&)>;

// Converts sample by sample, before summarize() sees them, so median and range come out in the
// same unit: 2560 KiB becomes 2.5.
std::vector<double> in_mib(const std::vector<double>& kib) {
    std::vector<double> mib;
    for (double k : kib) mib.push_back(k / kib_per_mib);
    return mib;
}

// Only characters typed into a field are comparable with a peer. Without such samples the result
// is empty, which prints as "-".
std::vector<double> typed_keys(const Figures& figures) {
    const auto found = figures.echo_ms.find(KeyKind::typed);
    return found == figures.echo_ms.end() ? std::vector<double>{} : found->second;
}

// Takes the context switches of each idle window spent in a field. A spot with no samples gives an
// empty vector, not a zero, so a figure that was not taken can't pass for a perfect one.
std::vector<double> field_wake_ups(const Figures& figures) {
    std::vector<double> values;
    const auto found = figures.idle.find(IdleSpot::field);
    if (found == figures.idle.end()) return values;
    for (const IdleSample& sample : found->second) values.push_back(static_cast<double>(sample.switches));
    return values;
}

// Writes straight to the stream, so header() has to come before the first row(). Both walk peers_
// in the same order, which keeps the columns aligned. The members are references: the stream, the
// figures and the peers must outlive the object.
class PeerRows {
public:
    PeerRows(std::ostream& out, const Figures& launcher, const std::vector<Peer>& peers)
        : out_(out), launcher_(launcher), peers_(peers) {}

    void header() {
        out_ << "figure\tkstrlhop";
        for (const Peer& peer : peers_) out_ << '\t' << peer.name;
        out_ << "\tahead of all?\n";
    }

    // `compared`: the launcher is to be ahead on this figure.
    void row(const std::string& figure, const Values& values, const char* unit, int decimals, bool compared) {
        const auto ours = summarize(values(launcher_));
        // Starts out false when the launcher has no samples. The && chain below then stops before
        // ours is dereferenced.
        bool ahead = ours.has_value();
        out_ << figure << '\t' << spread(ours, unit, decimals);
        for (const Peer& peer : peers_) {
            const auto theirs = summarize(values(*peer.figures));
            out_ << '\t' << spread(theirs, unit, decimals);
            // Strictly below: a tie, or a peer without samples, makes the launcher not ahead.
            // Medians of 1.0 against 1.2 and 1.0 give "NO" because of the second peer.
            ahead = ahead && theirs && ours->median < theirs->median;
        }
        out_ << '\t' << (compared ? (ahead ? "yes" : "NO") : "-") << '\n';
    }

private:
    std::ostream& out_;
    const Figures& launcher_;
    const std::vector<Peer>& peers_;
};

}  // namespace

void write_peer_rows(std::ostream& out, const Figures& launcher, const std::vector<Peer>& peers,
                     std::chrono::seconds idle) {
    // The idle time is used for a row's label alone; the samples were taken beforehand.
    PeerRows rows(out, launcher, peers);
    rows.header();
    rows.row(
        "start-up to complete first screen", [](const Figures& f) { return f.startup_ms; }, " ms", 2, true);
    rows.row(
        "first screen: bytes", [](const Figures& f) { return f.screen_bytes; }, " B", 0, true);
    // Shown for information: the number of reads is not a contest, so the last column is "-".
    rows.row(
        "first screen: reads it came in", [](const Figures& f) { return f.screen_chunks; }, "", 0, false);
    rows.row("key-to-echo, typed in a field", typed_keys, " ms", 3, true);
    std::string idle_figure = "idle wake-ups over ";
    idle_figure.append(std::to_string(idle.count())).append(" s in a field");
    rows.row(idle_figure, field_wake_ups, "", 0, false);
    rows.row(
        "peak memory (VmHWM)", [](const Figures& f) { return in_mib(f.peak_kib); }, " MiB", 2, true);
}

}  // namespace bench
