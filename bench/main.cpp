// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The launcher beside the terminfo floor, the minimal prompt, dialog and
// whiptail, each in an 80 x 25 pseudo-terminal (xterm-256color, C.UTF-8)
// with a stand-in command interpreter that only logs what it is given.
// The programs take turns at every figure, so that a change in the
// machine's load falls on all. Prints one table on standard output;
// progress and problems go to standard error, and any problem fails the run.

#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "contenders.h"
#include "measures.h"
#include "table.h"

using namespace bench;

namespace {

// The first `name` on the standard PATH, or "" when there is none.
std::string installed(const std::string& name) {
    for (const char* folder : {"/usr/local/bin", "/usr/bin", "/bin"}) {
        const std::filesystem::path program = std::filesystem::path(folder) / name;
        if (access(program.c_str(), X_OK) == 0) return program.string();
    }
    return {};
}

struct Options {
    Programs programs{.launcher = KSTRLHOP_BINARY,
                      .terminfo_floor = BENCH_TERMINFO_FLOOR,
                      .minimal_prompt = BENCH_MINIMAL_PROMPT,
                      .dialog = installed("dialog"),
                      .whiptail = installed("whiptail")};
    std::string interpreter = BENCH_INTERPRETER;
    Settings settings{.strace = installed("strace")};
};

void usage() {
    std::cerr << "usage: bench_pty [--kstrlhop PATH] [--dialog PATH|''] [--whiptail PATH|''] [--strace PATH|'']\n"
                 "                 [--starts N] [--sessions N] [--cycles N] [--keys N] [--cpus N,N,...]\n"
                 "                 [--pasted N]\n";
}

std::vector<int> numbers(const std::string& list) {
    std::vector<int> values;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');) values.push_back(std::stoi(item));
    return values;
}

// Reads the options into `options`; false on a bad one.
bool read_options(int argc, char** argv, Options& options) {
    using Setter = std::function<void(const std::string&)>;
    const auto count = [](int& into) {
        return Setter([&into](const std::string& v) {
            into = std::stoi(v);
            if (into < 0) throw std::invalid_argument(v);
        });
    };
    const auto text = [](std::string& into) { return Setter([&into](const std::string& v) { into = v; }); };
    Settings& s = options.settings;
    const std::map<std::string, Setter> setters = {
        {"--kstrlhop", text(options.programs.launcher)},
        {"--dialog", text(options.programs.dialog)},
        {"--whiptail", text(options.programs.whiptail)},
        {"--strace", text(s.strace)},
        {"--starts", count(s.starts)},
        {"--sessions", count(s.sessions)},
        {"--cycles", count(s.cycles)},
        {"--keys", count(s.keys)},
        {"--pasted", count(s.pasted)},
        {"--cpus", [&s](const std::string& v) { s.cpus = numbers(v); }},
    };
    for (int i = 1; i + 1 < argc; i += 2) {
        const auto setter = setters.find(argv[i]);
        if (setter == setters.end()) return false;
        try {
            setter->second(argv[i + 1]);
        } catch (const std::logic_error&) {  // not a number
            return false;
        }
    }
    return argc % 2 == 1;
}

// A fresh folder for the interpreter's log, strace's summaries and HOME;
// removed when the run ends.
class Workspace {
public:
    Workspace() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kstrlhop-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        path_ = pattern;
    }
    ~Workspace() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::filesystem::path interpreter_log(const Workspace& workspace) { return workspace.path() / "interpreter.log"; }

std::vector<std::string> environment(const Options& options, const Workspace& workspace) {
    return {
        "TERM=xterm-256color",
        "LANG=C.UTF-8",
        "PATH=/usr/bin:/bin",
        "COMSPEC=" + std::filesystem::absolute(options.interpreter).string(),
        "HOME=" + workspace.path().string(),
        "KSTRLHOP_BENCH_LOG=" + interpreter_log(workspace).string(),
    };
}

// Runs `body` with this process (and so every program it starts) on the
// first `count` CPUs it may use; false, and nothing run, when it has fewer.
bool on_cpus(int count, const std::function<void()>& body) {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < count) return false;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &chosen);
            ++taken;
        }
    }
    if (sched_setaffinity(0, sizeof chosen, &chosen) != 0) return false;
    body();
    sched_setaffinity(0, sizeof allowed, &allowed);
    return true;
}

class Run {
public:
    Run(std::vector<Contender> programs, const Measures& measures)
        : programs_(std::move(programs)), figures_(programs_.size()), measures_(measures) {}

    // Each program in turn; a program that fails a step has it noted and
    // goes on with the next.
    void in_turn(const std::string& what, const std::function<void(const Contender&, Figures&)>& step) {
        for (std::size_t i = 0; i < programs_.size(); ++i) {
            try {
                step(programs_[i], figures_[i]);
            } catch (const std::exception& error) {
                figures_[i].problems.push_back(what + ": " + error.what());
            }
        }
    }

    void all(const Settings& settings) {
        std::cerr << "start-up: " << settings.starts << " starts of each program\n";
        for (int i = 0; i < settings.starts; ++i) {
            in_turn("start-up", [&](const Contender& p, Figures& f) { measures_.start_up(p, f); });
        }
        std::cerr << "command cycles and memory: " << settings.sessions << " sessions of each\n";
        for (int i = 0; i < settings.sessions; ++i) {
            in_turn("command cycles", [&](const Contender& p, Figures& f) { measures_.cycles_and_memory(p, f); });
        }
        for (const int cpus : settings.cpus) {
            std::cerr << "typing on " << cpus << " CPUs: " << settings.sessions << " sessions of each\n";
            const bool ran = on_cpus(cpus, [&] {
                for (int i = 0; i < settings.sessions; ++i) {
                    in_turn("typing", [&](const Contender& p, Figures& f) { measures_.typing(p, cpus, f); });
                }
            });
            if (!ran) std::cerr << "  left out: this process may not use " << cpus << " CPUs\n";
        }
        std::cerr << "pasting " << settings.pasted << " keys into each, " << settings.sessions << " times\n";
        for (int i = 0; i < settings.sessions; ++i) {
            in_turn("paste", [&](const Contender& p, Figures& f) { measures_.paste(p, f); });
        }
        if (settings.strace.empty()) {
            std::cerr << "system calls left out: no strace\n";
        } else {
            std::cerr << "system calls, under strace\n";
            in_turn("system calls", [&](const Contender& p, Figures& f) { measures_.system_calls(p, f); });
        }
    }

    // The problems on standard error; true when there were none.
    bool report_problems() const {
        bool clean = true;
        for (std::size_t i = 0; i < programs_.size(); ++i) {
            for (const std::string& problem : figures_[i].problems) {
                std::cerr << programs_[i].name << ": " << problem << '\n';
                clean = false;
            }
        }
        return clean;
    }

    const std::vector<Contender>& programs() const { return programs_; }
    const std::vector<Figures>& figures() const { return figures_; }

private:
    std::vector<Contender> programs_;
    std::vector<Figures> figures_;
    const Measures& measures_;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!read_options(argc, argv, options)) {
        usage();
        return 2;
    }
    try {
        const Workspace workspace;
        const Measures measures(environment(options, workspace), interpreter_log(workspace), workspace.path(),
                                options.settings);
        Run run(contenders(options.programs), measures);
        run.all(options.settings);
        write_table(std::cout, run.programs(), run.figures(), options.settings);
        return run.report_problems() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "bench_pty: " << error.what() << '\n';
        return 1;
    }
}
