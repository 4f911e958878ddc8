// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "call_log.h"

#include <fstream>
#include <sstream>

namespace bench {

// Rereads the whole file and returns only lines past the remembered offset that end in a newline,
// so a half-written line waits for a later call; a missing or shortened file pulls the offset
// back.
std::vector<std::string> CallLog::new_lines() {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    std::vector<std::string> lines;
    std::size_t at = std::min(read_up_to_, text.size());
    for (std::size_t end = text.find('\n', at); end != std::string::npos; end = text.find('\n', at)) {
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    read_up_to_ = at;
    return lines;
}

}  // namespace bench
