// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/windows/command_host.h"

#include <windows.h>

#include "platform/windows/control_events.h"
#include "platform/windows/wide_text.h"

namespace kstrlhop::windows {

namespace {

CommandStart start_failure(DWORD error) {
    switch (error) {
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
        case ERROR_NO_SYSTEM_RESOURCES:
        case ERROR_COMMITMENT_LIMIT: return CommandStart::no_resources;
        default: return CommandStart::not_runnable;
    }
}

// Starts the interpreter with the launcher's standard handles and the
// commands' environment, and waits until it ends.
CommandStart start_and_wait(const std::wstring& interpreter, std::wstring command_line) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring environment =
        environment_block_of(with_folder_first_on_path(environment_entries(), program_folder()));
    // No search: the interpreter is the file it names, as on DOS.
    if (!CreateProcessW(interpreter.c_str(), command_line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                        environment.data(), nullptr, &startup, &process)) {
        return start_failure(GetLastError());
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return CommandStart::ran;
}

}  // namespace

std::wstring interpreter_command_line(const std::wstring& interpreter, const std::wstring& line) {
    std::wstring command_line = L"\"" + interpreter + L"\"";
    if (!line.empty()) command_line += L" /C " + line;
    return command_line;
}

std::string system_command_interpreter() {
    wchar_t root[MAX_PATH] = {};
    const UINT length = GetSystemWindowsDirectoryW(root, MAX_PATH);
    std::wstring path(root, length > 0 && length < MAX_PATH ? length : 0);
    if (path.empty()) path = L"C:\\Windows";
    return utf8_from_wide(path + L"\\System32\\cmd.exe");
}

CommandOutcome ConsoleCommandHost::run(const std::string& interpreter, const std::string& line, Position cursor) {
    const std::wstring program = wide_from_utf8(interpreter);
    hand_over(cursor);
    const CommandStart start = start_and_wait(program, interpreter_command_line(program, wide_from_cp437(line)));
    const Position left = take_back();
    return CommandOutcome{start, left};
}

void ConsoleCommandHost::hand_over(Position cursor) {
    control_events::set_command_running(true);
    reader_.stop();
    console_.hand_to_command(cursor, dos_attribute(display_.colors_in_use()));
}

// The launcher's modes again; the command may have scrolled the window, and
// the cursor is read where it left it. What it left unread in the input was
// typed while it ran.
Position ConsoleCommandHost::take_back() {
    console_.take();
    const Position left = console_.cursor_after_command();
    reader_.queue_typed_ahead();
    control_events::set_command_running(false);
    reader_.start();
    return left;
}

}  // namespace kstrlhop::windows
