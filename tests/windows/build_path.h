// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// A file of the build, named by the build at compile time. Under wine the
// build's paths are Unix ones, which wine shows as drive Z:.

#include <string>

#include "platform/windows/wide_text.h"

namespace kstrlhop::testing {

inline std::wstring build_path(std::string path) {
    if (path.starts_with("/")) {
        for (char& c : path) {
            if (c == '/') c = '\\';
        }
        path = "Z:" + path;
    }
    return windows::wide_from_utf8(path);
}

}  // namespace kstrlhop::testing
