// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/platform.h"

#include <windows.h>

namespace kstrlhop {

std::pair<int, int> system_version() {
    // RtlGetVersion tells the truth where GetVersionEx answers by the
    // program's manifest.
    using RtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto get_version =
        ntdll != nullptr
            ? reinterpret_cast<RtlGetVersion>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
            : nullptr;
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (get_version != nullptr && get_version(&version) == 0) {
        return {static_cast<int>(version.dwMajorVersion), static_cast<int>(version.dwMinorVersion)};
    }
    // Unknown: report one that every check passes.
    return {99, 0};
}

}  // namespace kstrlhop
