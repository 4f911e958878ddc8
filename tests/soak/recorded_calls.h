// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The log the stand-in interpreter keeps: one record per call holding its
// arguments, each prefixed by its length, so that any bytes survive.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace soak {

// One call's arguments (the program name left out).
using CallArguments = std::vector<std::string>;

// The record of one call, as appended to the log in a single write.
std::string encode_call(const CallArguments& arguments);

// Reads a log as it grows: each take() gives the records added since the last.
class CallLog {
public:
    explicit CallLog(std::filesystem::path path) : path_(std::move(path)) {}

    // The complete records added since the last call; nullopt when the log
    // holds something that is not a record.
    std::optional<std::vector<CallArguments>> take_new();

private:
    std::filesystem::path path_;
    std::size_t offset_ = 0;
};

}  // namespace soak
