// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/windows/standard_output.h"

#include <windows.h>

namespace kstrlhop::windows {

namespace {

// Reaches the process's standard handles through Win32 and reads the Windows version. Whether
// output and input are consoles is settled once, at construction, while write() looks its handle
// up again on each call. system_version() shares no state with the class.
constexpr DWORD report_pause_ms = 250;

// GetConsoleMode succeeds only for console handles, so output sent to a file or pipe gives false.
bool handle_is_console(DWORD which) {
    DWORD mode = 0;
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != FALSE;
}

}  // namespace

WindowsStandardOutput::WindowsStandardOutput()
    : output_is_console_(handle_is_console(STD_OUTPUT_HANDLE)), input_is_console_(handle_is_console(STD_INPUT_HANDLE)) {}

void WindowsStandardOutput::write(std::string_view text) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) || written == 0) return;
        text.remove_prefix(written);
    }
}

void WindowsStandardOutput::pause() { Sleep(report_pause_ms); }

std::pair<int, int> system_version() {
    // RtlGetVersion tells the truth where GetVersionEx answers by the
    // program's manifest.
    using RtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    // ntdll is already loaded in a Windows process; this call takes no reference, so there is
    // nothing to free.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto get_version =
        ntdll != nullptr ? reinterpret_cast<RtlGetVersion>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
                         : nullptr;
    OSVERSIONINFOW version{};
    // The size must be filled in before the call: it tells the system which form of the structure
    // it was given.
    version.dwOSVersionInfoSize = sizeof version;
    if (get_version != nullptr && get_version(&version) == 0) {
        return {static_cast<int>(version.dwMajorVersion), static_cast<int>(version.dwMinorVersion)};
    }
    // Unknown: report one that every check passes.
    return {99, 0};
}

}  // namespace kstrlhop::windows
