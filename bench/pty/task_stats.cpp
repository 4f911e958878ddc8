// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "task_stats.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {

namespace {

// The number behind `field` in a /proc status file, or 0.
long long status_field(const std::filesystem::path& status, std::string_view field) {
    std::ifstream in(status);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(field)) return std::stoll(line.substr(field.size()));
    }
    return 0;
}

// The first number of schedstat: nanoseconds spent on a CPU.
std::chrono::nanoseconds cpu_time(const std::filesystem::path& schedstat) {
    std::ifstream in(schedstat);
    long long nanoseconds = 0;
    in >> nanoseconds;
    return std::chrono::nanoseconds(nanoseconds);
}

}  // namespace

TaskTotals task_totals(pid_t pid) {
    TaskTotals totals;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code gone;
    for (const auto& task : std::filesystem::directory_iterator(tasks, gone)) {
        totals.cpu += cpu_time(task.path() / "schedstat");
        totals.switches += status_field(task.path() / "status", "voluntary_ctxt_switches:") +
                           status_field(task.path() / "status", "nonvoluntary_ctxt_switches:");
    }
    return totals;
}

std::map<std::string, long long> resident_by_mapping(pid_t pid) {
    std::map<std::string, long long> resident;
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::string line;
    std::string mapping;
    while (std::getline(in, line)) {
        if (line.starts_with("Rss:")) {
            resident[mapping] += std::stoll(line.substr(4));
            continue;
        }
        // A mapping's first line: address range, permissions, offset,
        // device, inode, and the path or kind when there is one.
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode, path;
        if (!(fields >> range >> permissions >> offset >> device >> inode) || range.find('-') == std::string::npos) {
            continue;
        }
        fields >> path;
        mapping = path.empty() ? "[anon]" : std::filesystem::path(path).filename().string();
    }
    return resident;
}

long long peak_resident_kib(pid_t pid) { return status_field("/proc/" + std::to_string(pid) + "/status", "VmHWM:"); }

}  // namespace bench
