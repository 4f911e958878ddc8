// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The environment a program under test starts with, built entry by entry
// so that nothing leaks in from the test's own unless it is meant to.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

class Environment {
public:
    // No entries at all.
    Environment() = default;
    // Every entry this process has.
    static Environment inherited();

    // `name` set to `value`: an entry of exactly that name goes, the new
    // one comes last.
    Environment& set(std::string_view name, std::string_view value);
    // This process's entry `name`, when it has one.
    Environment& pass_on(std::string_view name);
    // Entries of exactly that name go.
    Environment& unset(std::string_view name);
    // Entries whose name `drop` holds for go.
    Environment& unset_if(const std::function<bool(std::string_view name)>& drop);

    // "NAME=value" each, in order.
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};

// The name of an entry "NAME=value".
std::string_view entry_name(std::string_view entry);

}  // namespace support
