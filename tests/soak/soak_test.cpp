// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The launcher in a pseudo-terminal under a long run of random keys from a
// fixed seed. The interpreter is a stand-in that only records the lines it
// is given. The launcher has to keep answering; every line it hands over has
// to be one the dialogues build; a run ends only in one of the program's own
// endings, with the terminal settings given back. F10 ends the last run.
//
// KSTRLHOP_SOAK_SEED and KSTRLHOP_SOAK_PRESSES change the seed and the
// number of keys.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_forms.h"
#include "key_mix.h"
#include "recorded_calls.h"
#include "shown_bytes.h"
#include "soak_terminal.h"

namespace soak {
namespace {

using std::chrono::milliseconds;
using support::shown_bytes;

constexpr std::uint64_t default_seed = 4371994;
constexpr std::size_t default_presses = 100'000;
constexpr std::size_t most_keys_per_burst = 96;
constexpr std::size_t bursts_per_check = 40;
// Output stops for this long once the launcher has dealt with a burst.
constexpr milliseconds burst_settled{4};
// Longer than the 50 ms a started sequence waits for its rest.
constexpr milliseconds sequence_timed_out{60};
// "Hit any key to return to system" drops the keys of its first 250 ms.
constexpr milliseconds hit_any_key_deaf{400};
constexpr milliseconds settle_limit{3000};
constexpr milliseconds answer_limit{3000};
constexpr milliseconds start_limit{10'000};
// Longer than the launcher's waits for the rest of a sequence, so that a
// wait that ends with one is seen to end.
constexpr milliseconds idle_quiet{100};
// How long the launcher may work through what was typed before it waits for
// keys again, on a machine loaded many times over.
constexpr milliseconds busy_limit{120'000};
constexpr int tries_to_reach_the_title = 4;

std::uint64_t number_from_environment(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::stoull(value) : fallback;
}

std::string indented(int column, std::string_view text) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

const std::vector<std::string>& title_rows() {
    static const std::vector<std::string> title = {
        indented(28, "Kestrelhopperdeluxe v1.2"), "Program by: Zylfen software", "",
        "[F1]..Play DOOM from start      [F10]..Return to DOS", "Do you wish to play a demo [Y-N]:"};
    return title;
}

// The screen is `top` and blank rows below it.
bool shows_only(const SoakTerminal& terminal, const std::vector<std::string>& top) {
    for (int r = 1; r <= 25; ++r) {
        const auto at = static_cast<std::size_t>(r - 1);
        if (terminal.row(r) != (at < top.size() ? top[at] : "")) return false;
    }
    return true;
}

bool shows_fresh_title(const SoakTerminal& terminal) { return shows_only(terminal, title_rows()); }

// The title with its demo question answered NO and the episode question
// waiting: when the cursor showed at a question rather than in a field, the
// Enter sent with F1 is typed ahead and answers the fresh title.
bool shows_title_answered_by_enter(const SoakTerminal& terminal) {
    static const std::vector<std::string> answered = [] {
        std::vector<std::string> rows = title_rows();
        rows.back() += "NO";
        rows.push_back("Type in episode #[1-3]=");
        return rows;
    }();
    return shows_only(terminal, answered);
}

// "Illegal function call in module KSTRLHOP at address XXXX:XXXX", X an upper-case hex digit.
bool is_failure_report(const std::string& row) {
    constexpr std::string_view before = "Illegal function call in module KSTRLHOP at address ";
    if (!row.starts_with(before) || row.size() != before.size() + 9) return false;
    const std::string_view address = std::string_view(row).substr(before.size());
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        const bool fits = i == 4 ? c == ':' : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (!fits) return false;
    }
    return true;
}

bool has_break(const std::string& row) { return row.find("*Break*") != std::string::npos; }

constexpr std::string_view hit_any_key_prompt = "Hit any key to return to system";

bool shows_hit_any_key(const SoakTerminal& terminal) {
    for (int r = 1; r <= 25; ++r) {
        if (terminal.row(r) == hit_any_key_prompt) return true;
    }
    return false;
}

// How the program took leave, read from the rows including those scrolled
// off the top: keys typed after the key that ended it are echoed below
// once the terminal has its own settings back, and may scroll it away.
class Leave {
public:
    explicit Leave(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // The farewell on rows 12 and 13 of a cleared screen.
    bool farewell() const {
        for (std::size_t i = 11; i + 1 < lines_.size(); ++i) {
            if (lines_[i] == indented(22, "ZYLFEN SOFTWARE: Orlavik Q7ZXV") &&
                lines_[i + 1] == indented(22, "SEE YOU LATER FELLOW DOOMERS!!") &&
                std::all_of(lines_.begin() + static_cast<std::ptrdiff_t>(i - 11),
                            lines_.begin() + static_cast<std::ptrdiff_t>(i),
                            [](const std::string& line) { return line.empty(); })) {
                return true;
            }
        }
        return false;
    }
    // A line that holds `first`, and the prompt after it. Keys typed in the
    // moment between the launcher giving the terminal back and its end are
    // the terminal's to echo, behind the prompt.
    bool before_hit_any_key(const std::function<bool(const std::string&)>& first) const {
        const auto found = std::find_if(lines_.begin(), lines_.end(), first);
        return found != lines_.end() && std::any_of(found, lines_.end(), [](const std::string& line) {
                   return line.starts_with(hit_any_key_prompt);
               });
    }

private:
    std::vector<std::string> lines_;
};

// The ways a run may end besides the last F10.
enum class Ending { farewell, brk, refused_line };

std::string_view ending_name(Ending ending) {
    switch (ending) {
        case Ending::farewell: return "F10 farewell";
        case Ending::brk: return "Ctrl+C break";
        case Ending::refused_line: return "line refused as too long";
    }
    return "?";
}

struct Figures {
    std::size_t presses = 0;        // random keys typed
    std::size_t check_presses = 0;  // F1 and Enter typed to get back to the title
    std::size_t runs = 0;
    std::size_t titles = 0;
    std::size_t lines = 0;
    std::size_t lines_from_checks = 0;
    std::map<CommandForm, std::size_t> by_form;
    std::map<Ending, std::size_t> endings;
};

class SoakRun {
public:
    SoakRun(std::uint64_t seed, std::size_t presses_wanted)
        : keys_(seed), presses_wanted_(presses_wanted), dir_(make_dir()), log_(dir_ / "calls.log") {}
    ~SoakRun() {
        terminal_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    SoakRun(const SoakRun&) = delete;
    SoakRun& operator=(const SoakRun&) = delete;

    // Types until enough keys went in, then says goodbye; throws on the first fault.
    void run() {
        while (figures_.presses < presses_wanted_) {
            if (!terminal_) start();
            if (!type_bursts() || !back_to_title()) end_of_run();
        }
        // The last burst may have ended the run (a break in a field): the
        // goodbye is said to a fresh one.
        for (;;) {
            if (!terminal_) start();
            if (back_to_title() && said_goodbye()) break;
            if (terminal_) end_of_run();
        }
    }

    const Figures& figures() const { return figures_; }

private:
    static std::filesystem::path make_dir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kstrlhop-soak-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        return pattern;
    }

    std::vector<std::string> environment() const {
        std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8", "PATH=/usr/bin:/bin",
                                        "COMSPEC=" KSTRLHOP_SOAK_RECORDER, "KSTRLHOP_SOAK_LOG=" + log_path()};
        // The sanitizer builds' settings reach the launcher.
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS", "LSAN_OPTIONS"}) {
            if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
        }
        return env;
    }

    std::string log_path() const { return (dir_ / "calls.log").string(); }

    void start() {
        terminal_ = std::make_unique<SoakTerminal>(KSTRLHOP_BINARY, environment());
        ++figures_.runs;
        typed_.clear();
        if (!terminal_->wait_until([&] { return shows_fresh_title(*terminal_); }, start_limit)) {
            throw std::runtime_error("no title screen at the start\n" + context());
        }
        // A pass is a title drawn after the first.
        counted_titles_ = terminal_->titles_drawn();
    }

    // Bursts of random keys, each dealt with before the next; false when the run ended.
    bool type_bursts() {
        for (std::size_t i = 0; i < bursts_per_check && figures_.presses < presses_wanted_; ++i) {
            const Burst burst = keys_.burst(most_keys_per_burst);
            terminal_->type(burst.bytes);
            typed_ += burst.bytes;
            figures_.presses += burst.presses;
            terminal_->settle(burst.ends_open ? sequence_timed_out : burst_settled, settle_limit);
            if (terminal_->ended()) return false;
        }
        return true;
    }

    // F1 (and Enter in a field) until a fresh title comes; false when the
    // run ended; throws when the launcher stopped answering.
    bool back_to_title() {
        terminal_->settle(sequence_timed_out, settle_limit);
        if (shows_hit_any_key(*terminal_)) terminal_->settle(hit_any_key_deaf, hit_any_key_deaf);
        for (int attempt = 0; attempt < tries_to_reach_the_title; ++attempt) {
            if (terminal_->ended()) return false;
            const std::size_t titles_before = terminal_->titles_drawn();
            // In a typed field F1 waits for the Enter that ends the line.
            const std::string key = keys_.f1() + (terminal_->cursor_visible() ? "\r" : "");
            terminal_->type(key);
            typed_ += key;
            ++figures_.check_presses;
            const bool with_enter = key.ends_with('\r');
            const auto at_title = [&] {
                return terminal_->titles_drawn() > titles_before &&
                       (shows_fresh_title(*terminal_) || (with_enter && shows_title_answered_by_enter(*terminal_)));
            };
            terminal_->wait_until(at_title, answer_limit);
            // The title counts once the launcher waits there: until then
            // keys typed before may still run commands and answer questions.
            if (!terminal_->wait_idle(idle_quiet, busy_limit) && !terminal_->ended() && !terminal_->let_go()) {
                throw std::runtime_error("the launcher never waits for keys again\n" + context());
            }
            if (at_title()) {
                ++figures_.lines_from_checks;  // the F1 ran doom
                check_new_lines();
                count_titles();
                typed_.clear();
                return true;
            }
            if (terminal_->let_go()) break;
        }
        if (terminal_->wait_exit(answer_limit)) return false;
        throw std::runtime_error("the launcher stopped answering: no title screen after F1 and Enter\n" + context());
    }

    void end_of_run() {
        const std::optional<int> status = terminal_->wait_exit(answer_limit);
        if (!status) throw std::runtime_error("the launcher neither ends nor answers\n" + context());
        check_new_lines();
        count_titles();
        ++figures_.endings[examine_ending(*status)];
        terminal_.reset();
    }

    Ending examine_ending(int status) const {
        const std::string how = WIFEXITED(status) ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                                  : "was killed by signal " + std::to_string(WTERMSIG(status));
        if (!WIFEXITED(status)) throw std::runtime_error("the launcher " + how + "\n" + context());
        if (!terminal_->settings_restored()) {
            throw std::runtime_error("the launcher " + how + " without giving back the terminal settings\n" +
                                     context());
        }
        const int code = WEXITSTATUS(status);
        const Leave leave(terminal_->lines());
        if (code == 0 && leave.farewell()) return Ending::farewell;
        if (code == 0 && leave.before_hit_any_key(has_break)) return Ending::brk;
        if (code == 1 && leave.before_hit_any_key(is_failure_report)) return Ending::refused_line;
        throw std::runtime_error("the launcher " + how + " and none of its endings on the screen\n" + context());
    }

    // F10 at the title; false when it was instead the key that left an
    // ending the keys before it had reached (a line refused as too long).
    bool said_goodbye() {
        const std::string key = keys_.f10();
        terminal_->type(key);
        typed_ += key;
        // The start limit: on a loaded machine the way out can take as long
        // as a start.
        std::optional<int> status = terminal_->wait_exit(start_limit);
        if (!status && shows_hit_any_key(*terminal_)) {
            // It came while the ending's prompt was still deaf to keys.
            terminal_->settle(hit_any_key_deaf, hit_any_key_deaf);
            terminal_->type(key);
            typed_ += key;
            status = terminal_->wait_exit(start_limit);
        }
        if (!status) throw std::runtime_error("F10 at the title did not end the program\n" + context());
        check_new_lines();
        count_titles();
        if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0 && Leave(terminal_->lines()).farewell() &&
            terminal_->settings_restored()) {
            return true;
        }
        ++figures_.endings[examine_ending(*status)];
        terminal_.reset();
        return false;
    }

    void check_new_lines() {
        const std::optional<std::vector<CallArguments>> calls = log_.take_new();
        if (!calls) throw std::runtime_error("the interpreter's log holds something that is no record\n" + context());
        for (const CallArguments& call : *calls) {
            if (call.size() != 2 || call[0] != "-c") {
                std::string all;
                for (const std::string& argument : call) all += " [" + shown_bytes(argument) + "]";
                throw std::runtime_error("the interpreter was called with" + all + "\n" + context());
            }
            const std::optional<CommandForm> form = form_of(call[1]);
            if (!form) {
                throw std::runtime_error("a line the dialogues do not build: \"" + shown_bytes(call[1]) + "\"\n" +
                                         context());
            }
            ++figures_.by_form[*form];
            ++figures_.lines;
        }
    }

    void count_titles() {
        figures_.titles += terminal_->titles_drawn() - counted_titles_;
        counted_titles_ = terminal_->titles_drawn();
    }

    // What a failure message needs to be reproduced and understood.
    std::string context() const {
        return "run " + std::to_string(figures_.runs) + ", " + std::to_string(figures_.presses) +
               " keys in; keys typed since the last title:\n\"" + shown_bytes(typed_) + "\"\nscreen:\n" +
               (terminal_ ? terminal_->dump() : std::string("(no terminal)\n"));
    }

    KeyMix keys_;
    std::size_t presses_wanted_;
    std::filesystem::path dir_;
    CallLog log_;
    std::unique_ptr<SoakTerminal> terminal_;
    std::string typed_;
    std::size_t counted_titles_ = 0;
    Figures figures_;
};

void print(const Figures& f, std::uint64_t seed, std::chrono::steady_clock::duration took) {
    std::cout << "soak: seed " << seed << ", " << std::chrono::duration_cast<milliseconds>(took).count() << " ms\n"
              << "  keys typed:        " << f.presses << " (and " << f.check_presses
              << " F1/Enter to get back to the title)\n"
              << "  runs:              " << f.runs << "\n"
              << "  passes (titles):   " << f.titles << "\n"
              << "  lines launched:    " << f.lines << " (" << f.lines_from_checks
              << " of them plain doom from getting back to the title)\n";
    for (const auto& [form, count] : f.by_form) std::cout << "    " << form_name(form) << ": " << count << "\n";
    for (const auto& [ending, count] : f.endings)
        std::cout << "  ended by " << ending_name(ending) << ": " << count << "\n";
}

TEST(Soak, RandomKeysKeepTheLauncherAnsweringAndRunOnlyTheLinesTheDialoguesBuild) {
    const std::uint64_t seed = number_from_environment("KSTRLHOP_SOAK_SEED", default_seed);
    const auto presses = static_cast<std::size_t>(number_from_environment("KSTRLHOP_SOAK_PRESSES", default_presses));
    std::cout << "soak: seed " << seed << " (KSTRLHOP_SOAK_SEED), " << presses << " keys" << std::endl;
    const auto started = std::chrono::steady_clock::now();
    SoakRun soak(seed, presses);
    try {
        soak.run();
    } catch (const std::exception& fault) {
        ADD_FAILURE() << "seed " << seed << ": " << fault.what();
    }
    print(soak.figures(), seed, std::chrono::steady_clock::now() - started);
    EXPECT_GE(soak.figures().presses, presses);
}

}  // namespace
}  // namespace soak
