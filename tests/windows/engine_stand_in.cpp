// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// A stand-in for a DOOM engine that records what it gets: one line per run
// in the file KSTRLHOP_FAKE_ENGINE_LOG, each argument in brackets
// ("[-warp][1][1]"), as UTF-8. What it does beside that:
//   -localsearch            prints the next of the listings in the folder
//                           KSTRLHOP_FAKE_LISTINGS (listing-1.txt, -2, ...;
//                           the last one again when they run out), else none
//   -record NAME            with KSTRLHOP_FAKE_RECORDS set, writes NAME.lmp
//                           and ends with status 255, as chocolate-doom does
//   KSTRLHOP_FAKE_HOLD_MS   a hosted game (-privateserver) waits that long
//   KSTRLHOP_FAKE_STATUS    ends with that status
//   KSTRLHOP_FAKE_RUN       starts that program with the same arguments first
//                           (an engine that runs "doom" again)

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::wstring variable(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value == nullptr ? std::wstring() : std::wstring(value);
}

std::string utf8(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

void print_next_listing(const std::wstring& folder) {
    const std::wstring counter = folder + L"\\searches";
    int searches = 0;
    std::ifstream(std::filesystem::path(counter)) >> searches;
    std::ofstream(std::filesystem::path(counter)) << ++searches;
    std::ifstream listing;
    for (int n = searches; n > 0 && !listing.is_open(); --n) {
        listing.open(std::filesystem::path(folder + L"\\listing-" + std::to_wstring(n) + L".txt"), std::ios::binary);
    }
    std::ostringstream text;
    text << listing.rdbuf();
    const std::string out = text.str();
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
}

void run_first(const std::wstring& program) {
    std::wstring line = L"\"" + program + L"\" " + variable(L"KSTRLHOP_FAKE_RUN_ARGUMENTS");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring logged;
    bool searches = false;
    bool hosts = false;
    std::wstring recorded;
    for (int i = 1; i < argc; ++i) {
        logged += L"[" + std::wstring(argv[i]) + L"]";
        if (std::wstring(argv[i]) == L"-localsearch") searches = true;
        if (std::wstring(argv[i]) == L"-privateserver") hosts = true;
        if (std::wstring(argv[i]) == L"-record" && i + 1 < argc) recorded = argv[i + 1];
    }
    if (const std::wstring log = variable(L"KSTRLHOP_FAKE_ENGINE_LOG"); !log.empty()) {
        std::ofstream(std::filesystem::path(log), std::ios::app | std::ios::binary) << utf8(logged) << "\n";
    }
    if (searches) {
        if (const std::wstring folder = variable(L"KSTRLHOP_FAKE_LISTINGS"); !folder.empty()) print_next_listing(folder);
        return 0;
    }
    if (const std::wstring program = variable(L"KSTRLHOP_FAKE_RUN"); !program.empty()) run_first(program);
    if (const std::wstring hold = variable(L"KSTRLHOP_FAKE_HOLD_MS"); hosts && !hold.empty()) {
        Sleep(static_cast<DWORD>(std::wcstoul(hold.c_str(), nullptr, 10)));
    }
    if (!recorded.empty() && !variable(L"KSTRLHOP_FAKE_RECORDS").empty()) {
        std::ofstream(std::filesystem::path(recorded + L".lmp"), std::ios::binary) << "demo";
        return 255;
    }
    return static_cast<int>(std::wcstoul(variable(L"KSTRLHOP_FAKE_STATUS").c_str(), nullptr, 10));
}
