// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "table.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace bench {

namespace {

using Value = std::function<std::optional<double>(const Figures&)>;

// One row of the table before any numbers are put in. The figure is worked out once per column by
// calling value on that program's Figures, and the remaining members decide the target and verdict
// cells. Rows are filled by position in figures_shown, so the order of the members matters.
// ahead_of_peers counts only beside times_floor, and at_most takes precedence over both.
struct Figure {
    std::string label;
    Value value;
    int decimals = 0;
    // Met when the launcher's figure is at most this many times the floor's,
    std::optional<double> times_floor{};
    // and below every peer's,
    bool ahead_of_peers = false;
    // or at most this.
    std::optional<double> at_most{};
};

// Takes its own copy, because nth_element reorders the values. With {4, 1, 3, 2} the middle index
// is 2, upper becomes 3, lower 2, and the result 2.5.
std::optional<double> median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) return upper;
    // nth_element leaves nothing greater than the upper middle before it, so the largest of that
    // front part is the lower middle. An even count is at least 2, so that part is not empty.
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2;
}

// Keeps only which member to read. The samples are looked up when the function is called, so one
// Figure serves every column.
Value median_of(std::vector<double> Figures::*samples) {
    return [samples](const Figures& f) { return median(f.*samples); };
}

// The return type is spelled out because the two returns, nullopt and a double, would not deduce
// to one type.
Value largest_of(std::vector<double> Figures::*samples) {
    return [samples](const Figures& f) -> std::optional<double> {
        const std::vector<double>& values = f.*samples;
        if (values.empty()) return std::nullopt;
        return *std::max_element(values.begin(), values.end());
    };
}

// A CPU count that was not measured gives no value, and so a "-" cell, instead of an error.
Value echo_on(int cpus) {
    return [cpus](const Figures& f) {
        const auto found = f.echo_ms.find(cpus);
        return found == f.echo_ms.end() ? std::nullopt : median(found->second);
    };
}

std::string number(std::optional<double> value, int decimals) {
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, *value);
    return text;
}

// The times_floor text has to come first, since the peers clause is appended with its comma: "<=
// 1.15x, ahead of the peers". An at_most bound replaces the whole text and is printed with the
// figure's own decimals, not as a ratio.
std::string target_of(const Figure& figure) {
    std::string target;
    if (figure.times_floor) target = "<= " + number(figure.times_floor, 2) + "x";
    if (figure.ahead_of_peers) target += ", ahead of the peers";
    if (figure.at_most) target = "<= " + number(figure.at_most, figure.decimals);
    return target.empty() ? "-" : target;
}

// The order here is the order of the rows. The echo rows depend on the settings, one for each
// entry of cpus, so the list is built in three steps around them.
std::vector<Figure> figures_shown(const Settings& settings) {
    std::vector<Figure> shown = {
        {"start-up to the complete first screen, ms", median_of(&Figures::startup_ms), 2, 1.1},
        {"first screen, bytes", median_of(&Figures::screen_bytes), 0},
    };
    for (const int cpus : settings.cpus) {
        shown.push_back({"key-to-echo median on " + std::to_string(cpus) + (cpus == 1 ? " CPU" : " CPUs") + ", ms",
                         echo_on(cpus), 3, 1.15, true});
    }
    const std::vector<Figure> rest = {
        {"private dirty memory (Private_Dirty), kB", median_of(&Figures::dirty_kib), 0, 1.2},
        {"peak memory (VmHWM), kB", median_of(&Figures::peak_kib), 0},
        {"command cycle, F1 to the fresh title, ms", median_of(&Figures::cycle_ms), 2, 1.2},
        {"system calls a command cycle", [](const Figures& f) { return f.calls_per_cycle; }, 0},
        {"system calls, start to farewell", [](const Figures& f) { return f.calls_start_to_end; }, 0},
        // The largest: how far a reader gets ahead of the dialogue is a race.
        {"peak memory growth, " + std::to_string(settings.pasted) + " pasted keys (largest), kB",
         largest_of(&Figures::paste_growth_kib), 0, std::nullopt, false, 1024.0},
    };
    shown.insert(shown.end(), rest.begin(), rest.end());
    return shown;
}

// Joins programs and figures by index: entry 0 is the launcher and entry 1 the floor, so both
// vectors need at least these two. It holds references only, and both vectors must outlive it.
class Table {
public:
    Table(const std::vector<Contender>& programs, const std::vector<Figures>& figures)
        : programs_(programs), figures_(figures) {}

    std::vector<std::string> heading() const {
        std::vector<std::string> cells = {"figure"};
        for (const Contender& program : programs_) cells.push_back(program.name);
        cells.insert(cells.end(), {"kstrlhop / floor", "target", "met?"});
        return cells;
    }

    // Has to give as many cells, in the same order, as heading(): the label, one per program, then
    // ratio, target and verdict.
    std::vector<std::string> row(const Figure& figure) const {
        std::vector<std::string> cells = {figure.label};
        for (const Figures& f : figures_) cells.push_back(number(figure.value(f), figure.decimals));
        const std::optional<double> ratio = launcher_to_floor(figure);
        cells.push_back(ratio ? number(ratio, 2) + "x" : "-");
        cells.push_back(target_of(figure));
        cells.push_back(verdict(figure, ratio));
        return cells;
    }

private:
    std::optional<double> launcher_to_floor(const Figure& figure) const {
        const std::optional<double> launcher = figure.value(figures_[0]);
        const std::optional<double> floor = figure.value(figures_[1]);
        // A floor of zero has no meaningful ratio, so it is treated like a missing figure and both
        // ratio and verdict become "-".
        if (!launcher || !floor || *floor == 0) return std::nullopt;
        return *launcher / *floor;
    }

    bool ahead_of_peers(const Figure& figure) const {
        const std::optional<double> launcher = figure.value(figures_[0]);
        for (std::size_t i = 0; i < programs_.size(); ++i) {
            if (programs_[i].role != Role::peer) continue;
            const std::optional<double> peer = figure.value(figures_[i]);
            // A tie is not ahead, and a missing figure on either side counts as not ahead. With no
            // peers in the run the loop finds nothing to object to and the answer is true.
            if (!launcher || !peer || *launcher >= *peer) return false;
        }
        return true;
    }

    // An absolute bound is judged first and needs no floor figure. Otherwise the unrounded ratio
    // is compared: 1.104 against a target of 1.1 is shown as "1.10x" and still gets "NO".
    std::string verdict(const Figure& figure, std::optional<double> ratio) const {
        const std::optional<double> launcher = figure.value(figures_[0]);
        if (figure.at_most) return !launcher ? "-" : *launcher <= *figure.at_most ? "yes" : "NO";
        if (!figure.times_floor) return "-";
        if (!ratio) return "-";
        const bool met = *ratio <= *figure.times_floor && (!figure.ahead_of_peers || ahead_of_peers(figure));
        return met ? "yes" : "NO";
    }

    const std::vector<Contender>& programs_;
    const std::vector<Figures>& figures_;
};

// Cells padded to their column's width, so that the table reads as one in
// a terminal as well.
void write_rows(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
    // The heading fixes the number of columns, so rows must not be empty and no row may be longer
    // than the first. Starting from 3 gives each column at least three dashes in the rule.
    std::vector<std::size_t> width(rows.front().size(), 3);
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) width[i] = std::max(width[i], row[i].size());
    }
    const auto line = [&](const std::vector<std::string>& cells) {
        out << '|';
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // The subtraction cannot wrap around, because width already holds the longest cell of
            // each column.
            out << ' ' << cells[i] << std::string(width[i] - cells[i].size(), ' ') << " |";
        }
        out << '\n';
    };
    line(rows.front());
    // Markdown needs this line of dashes right below the heading to take the rows as a table.
    std::vector<std::string> rule;
    for (const std::size_t w : width) rule.push_back(std::string(w, '-'));
    line(rule);
    for (std::size_t r = 1; r < rows.size(); ++r) line(rows[r]);
}

}  // namespace

void write_table(std::ostream& out, const std::vector<Contender>& programs, const std::vector<Figures>& figures,
                 const Settings& settings) {
    const Table table(programs, figures);
    std::vector<std::vector<std::string>> rows = {table.heading()};
    for (const Figure& figure : figures_shown(settings)) rows.push_back(table.row(figure));
    write_rows(out, rows);
}

}  // namespace bench
