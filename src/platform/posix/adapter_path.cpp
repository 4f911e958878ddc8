// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/adapter_path.h"

#include <unistd.h>

namespace kstrlhop::posix {

namespace {

constexpr std::string_view path_entry = "PATH=";

// What a shell searches when PATH is unset, as POSIX names it.
std::string standard_search_path() {
    const std::size_t size = confstr(_CS_PATH, nullptr, 0);
    if (size == 0) return "/bin:/usr/bin";
    std::string path(size, '\0');
    confstr(_CS_PATH, path.data(), size);
    path.pop_back();  // the terminating NUL
    return path;
}

}  // namespace

std::vector<std::string> with_adapters_first(std::vector<std::string> environment, std::string_view adapter_dir) {
    if (adapter_dir.empty()) return environment;
    std::string front = std::string(path_entry) + std::string(adapter_dir) + ":";
    for (std::string& entry : environment) {
        if (entry.starts_with(path_entry)) {
            // An empty PATH, or an empty entry at its front, stands for the
            // current folder; it keeps that meaning behind the adapters.
            entry.replace(0, path_entry.size(), front);
            return environment;
        }
    }
    environment.push_back(front + standard_search_path());
    return environment;
}

}  // namespace kstrlhop::posix
