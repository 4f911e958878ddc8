// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// pty benchmark: the launcher and a minimal reference prompt, side by side
// in 80 x 25 pseudo-terminals, with fakes first on PATH and COMSPEC naming
// a stand-in interpreter that only logs what it is given; then, when they
// are installed, the launcher's peers (dialog and whiptail, each asking for
// a line of text in a box) measured in the same run. Prints one
// tab-separated row per figure on standard output, the peers' table after
// an empty line; progress and problems go to standard error.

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
#include "memory_table.h"
#include "peer_table.h"
#include "runner.h"
#include "script.h"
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

struct Paths {
    std::string launcher = KSTRLHOP_BINARY;
    std::string reference = BENCH_REFERENCE;
    std::string interpreter = BENCH_INTERPRETER;
    std::string fakes = BENCH_FAKES;
    // "" leaves the peer out.
    std::string dialog = installed("dialog");
    std::string whiptail = installed("whiptail");
};

void usage() {
    std::cerr << "usage: bench_pty [--kstrlhop PATH] [--reference PATH] [--interpreter PATH] [--fakes DIR]\n"
                 "                 [--dialog PATH|''] [--whiptail PATH|'']\n"
                 "                 [--starts N] [--runs N] [--measured-passes N] [--timed-passes N]\n"
                 "                 [--idle-seconds N] [--settle-ms N] [--memory-map 0|1]\n";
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
        {"--dialog", text(paths.dialog)},
        {"--whiptail", text(paths.whiptail)},
        {"--starts", count(settings.starts)},
        {"--runs", count(settings.runs)},
        {"--measured-passes", count(settings.measured_passes)},
        {"--timed-passes", count(settings.timed_passes)},
        {"--idle-seconds", [&](const std::string& v) { settings.idle = std::chrono::seconds(std::stoi(v)); }},
        {"--settle-ms", [&](const std::string& v) { settings.settle = std::chrono::milliseconds(std::stoi(v)); }},
        {"--memory-map", [&](const std::string& v) { settings.memory_map = std::stoi(v) != 0; }},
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

// One program of the run: how it is started, what it is typed, what it
// measured.
struct Contender {
    Script script;
    Runner runner;
    Figures figures;
};

// The box both peers show: its field holds the demo name of two measured
// passes.
const std::vector<std::string> input_box = {"--inputbox", "Demo name:", "8", "60"};

// The peers that are installed, named as they are run.
std::vector<Contender> peers(const Paths& paths, const std::vector<std::string>& env, CallLog& log,
                             const Settings& settings) {
    std::vector<Contender> found;
    for (const auto& [name, program] : {std::pair{"dialog", paths.dialog}, std::pair{"whiptail", paths.whiptail}}) {
        if (program.empty()) continue;
        const std::string shown = std::string(name) + " --inputbox";
        found.push_back(Contender{peer_script(shown, "Demo name:"),
                                  Runner(Launch{program, input_box, env}, log, settings), Figures{}});
    }
    return found;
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
        std::vector<Contender> programs;
        const Script launcher_steps = launcher_script();
        programs.push_back(Contender{launcher_steps, Runner(Launch{paths.launcher, {}, env}, log, settings), {}});
        programs.push_back(
            Contender{reference_script(launcher_steps), Runner(Launch{paths.reference, {}, env}, log, settings), {}});
        for (Contender& peer : peers(paths, env, log, settings)) programs.push_back(std::move(peer));

        // Turn about, so that a change in the machine's load falls on all.
        std::cerr << "start-up: " << settings.starts << " starts of each of " << programs.size() << " programs\n";
        for (int i = 0; i < settings.starts; ++i) {
            for (Contender& program : programs) program.runner.start_once(program.script, program.figures);
        }
        for (int i = 0; i < settings.runs; ++i) {
            std::cerr << "session " << i + 1 << " of " << settings.runs << "\n";
            for (Contender& program : programs) program.runner.session(program.script, program.figures);
        }

        const Figures& launcher_figures = programs[0].figures;
        write_rows(std::cout, launcher_figures, programs[1].figures, settings.idle);
        if (programs.size() > 2) {
            std::vector<Peer> compared;
            for (std::size_t i = 2; i < programs.size(); ++i) {
                compared.push_back(Peer{programs[i].script.program_name, &programs[i].figures});
            }
            std::cout << '\n';
            write_peer_rows(std::cout, launcher_figures, compared, settings.idle);
        }
        if (settings.memory_map && settings.runs > 0) {
            std::vector<Peer> all;
            for (const Contender& program : programs)
                all.push_back(Peer{program.script.program_name, &program.figures});
            std::cout << '\n';
            write_memory_rows(std::cout, all);
        }
        bool clean = true;
        for (const Contender& program : programs) {
            report_problems(program.script, program.figures);
            clean = clean && program.figures.problems.empty();
        }
        return clean ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "bench_pty: " << error.what() << '\n';
        return 1;
    }
}
