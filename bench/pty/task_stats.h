// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// What the kernel counts for a running process, summed over its threads.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>

namespace bench {

struct TaskTotals {
    std::chrono::nanoseconds cpu{0};  // time on a CPU
    long long switches = 0;           // voluntary and involuntary context switches
};

// CPU time and context switches of all the threads of `pid` now.
TaskTotals task_totals(pid_t pid);
// The most memory the process has had resident (VmHWM), in KiB.
long long peak_resident_kib(pid_t pid);
// What is resident now (Rss in /proc/PID/smaps), in KiB, summed per mapped
// file by its name ("libc.so.6") or per kind of anonymous memory ("[heap]",
// "[stack]", "[anon]").
std::map<std::string, long long> resident_by_mapping(pid_t pid);

}  // namespace bench
