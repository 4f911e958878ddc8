// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The log the stand-in interpreter and the fakes append to: one line per
// command they were started with.

#include <string>
#include <vector>

namespace bench {

class CallLog {
public:
    explicit CallLog(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // The lines appended since the last call.
    std::vector<std::string> new_lines();

private:
    std::string path_;
    std::size_t read_up_to_ = 0;
};

}  // namespace bench
