// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/standard_streams.h"

#include <windows.h>

namespace kstrlhop {

namespace {

// Stands between the launcher's text output and the Win32 standard handles: the base class
// receives the two console checks at construction, and writing and pausing go straight to the
// system.
constexpr DWORD report_pause_ms = 250;

bool handle_is_console(DWORD which) {
    DWORD mode = 0;
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != FALSE;
}

}  // namespace

StandardStreams::StandardStreams()
    : StandardOutput(handle_is_console(STD_OUTPUT_HANDLE), handle_is_console(STD_INPUT_HANDLE)) {}

void StandardStreams::write(std::string_view text) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    // One WriteFile may take only part of the text, so the loop continues with the remainder; an
    // error or a count of zero ends it and drops what is left.
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) || written == 0) return;
        text.remove_prefix(written);
    }
}

void StandardStreams::pause() { Sleep(report_pause_ms); }

}  // namespace kstrlhop
