// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// pty benchmark: the launcher and a minimal reference prompt, side by side
// in 80 x 25 pseudo-terminals, with fakes first on PATH and COMSPEC naming
// a stand-in interpreter that only logs what it is given. Prints one
// tab-separated row per figure on standard output; progress and problems go
// to standard error.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "call_log.h"
#include "runner.h"
#include "script.h"
#include "table.h"

using namespace bench;

namespace {

struct Paths {
    std::string launcher = KSTRLHOP_BINARY;
    std::string reference = BENCH_REFERENCE;
    std::string interpreter = BENCH_INTERPRETER;
    std::string fakes = BENCH_FAKES;
};

void usage() {
    std::cerr << "usage: bench_pty [--kstrlhop PATH] [--reference PATH] [--interpreter PATH] [--fakes DIR]\n"
                 "                 [--starts N] [--runs N] [--measured-passes N] [--timed-passes N]\n"
                 "                 [--idle-seconds N] [--settle-ms N]\n";
}

// Reads the options into `paths` and `settings`; false on a bad one.
bool read_options(int argc, char** argv, Paths& paths, Settings& settings) {
    using Setter = std::function<void(const std::string&)>;
    const auto count = [](int& into) { return Setter([&into](const std::string& v) { into = std::stoi(v); }); };
    const auto text = [](std::string& into) { return Setter([&into](const std::string& v) { into = v; }); };
    const std::map<std::string, Setter> options = {
        {"--kstrlhop", text(paths.launcher)},
        {"--reference", text(paths.reference)},
        {"--interpreter", text(paths.interpreter)},
        {"--fakes", text(paths.fakes)},
        {"--starts", count(settings.starts)},
        {"--runs", count(settings.runs)},
        {"--measured-passes", count(settings.measured_passes)},
        {"--timed-passes", count(settings.timed_passes)},
        {"--idle-seconds", [&](const std::string& v) { settings.idle = std::chrono::seconds(std::stoi(v)); }},
        {"--settle-ms", [&](const std::string& v) { settings.settle = std::chrono::milliseconds(std::stoi(v)); }},
    };
    for (int i = 1; i + 1 < argc; i += 2) {
        const auto option = options.find(argv[i]);
        if (option == options.end()) return false;
        try {
            option->second(argv[i + 1]);
        } catch (const std::logic_error&) {  // not a number
            return false;
        }
    }
    return argc % 2 == 1;
}

// A fresh folder for the log and HOME; removed when the run ends.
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

// The controlled environment both programs run in.
std::vector<std::string> environment(const Paths& paths, const Workspace& workspace, const CallLog& log) {
    const std::string absolute_fakes = std::filesystem::absolute(paths.fakes).string();
    return {
        "TERM=xterm-256color",
        "LANG=C.UTF-8",
        "PATH=" + absolute_fakes + ":/usr/local/bin:/usr/bin:/bin",
        "COMSPEC=" + std::filesystem::absolute(paths.interpreter).string(),
        "HOME=" + workspace.path().string(),
        "KSTRLHOP_BENCH_LOG=" + log.path(),
    };
}

void report_problems(const Script& script, const Figures& figures) {
    for (const std::string& problem : figures.problems) std::cerr << script.program_name << ": " << problem << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    Paths paths;
    Settings settings;
    if (!read_options(argc, argv, paths, settings)) {
        usage();
        return 2;
    }
    try {
        const Workspace workspace;
        CallLog log((workspace.path() / "calls.log").string());
        const std::vector<std::string> env = environment(paths, workspace, log);
        const Script launcher_steps = launcher_script();
        const Script reference_steps = reference_script(launcher_steps);
        Runner launcher(Launch{paths.launcher, env}, log, settings);
        Runner reference(Launch{paths.reference, env}, log, settings);
        Figures launcher_figures;
        Figures reference_figures;

        // Turn about, so that a change in the machine's load falls on both.
        std::cerr << "start-up: " << settings.starts << " starts of each\n";
        for (int i = 0; i < settings.starts; ++i) {
            launcher.start_once(launcher_steps, launcher_figures);
            reference.start_once(reference_steps, reference_figures);
        }
        for (int i = 0; i < settings.runs; ++i) {
            std::cerr << "session " << i + 1 << " of " << settings.runs << "\n";
            launcher.session(launcher_steps, launcher_figures);
            reference.session(reference_steps, reference_figures);
        }

        write_rows(std::cout, launcher_figures, reference_figures, settings.idle);
        report_problems(launcher_steps, launcher_figures);
        report_problems(reference_steps, reference_figures);
        return launcher_figures.problems.empty() && reference_figures.problems.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "bench_pty: " << error.what() << '\n';
        return 1;
    }
}
