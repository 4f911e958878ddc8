// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "process.h"

#include "command_words.h"

namespace kstrlhop::adapters {

namespace {

// Starts programs, waits for them and, on request, collects their output. start_program and
// run_captured differ in the standard handles they set up, and both go through create, which
// returns an empty Process on failure, so started() must be checked before waiting. A Process owns
// its handle, and closing that handle does not end the program.
Process create(const std::wstring& program, const std::wstring& arguments, STARTUPINFOW& startup,
               Surroundings& surroundings) {
    // CreateProcessW may write into the command line, so it needs a buffer of its own that is not
    // const.
    std::wstring command_line = program_command_line(program, arguments);
    std::wstring& environment = surroundings.environment;
    const std::wstring& folder = surroundings.folder;
    PROCESS_INFORMATION process{};
    // TRUE lets the child inherit the inheritable handles, without which the standard handles in
    // `startup` would not reach it. An empty environment or folder means the adapter's own.
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                        environment.empty() ? 0 : CREATE_UNICODE_ENVIRONMENT,
                        environment.empty() ? nullptr : environment.data(), folder.empty() ? nullptr : folder.c_str(),
                        &startup, &process)) {
        return Process{};
    }
    CloseHandle(process.hThread);
    return Process{process.hProcess};
}

}  // namespace

Process::~Process() {
    if (handle_ != nullptr) CloseHandle(handle_);
}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        if (handle_ != nullptr) CloseHandle(handle_);
        handle_ = other.handle_;
        // Emptied so that `other` does not close the handle a second time.
        other.handle_ = nullptr;
    }
    return *this;
}

unsigned long Process::wait() const {
    WaitForSingleObject(handle_, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(handle_, &status);
    return status;
}

std::optional<unsigned long> Process::ended() const {
    // A timeout of 0 only polls. Asking the handle, not the exit code, also gets a program right
    // that ends with 259, the code Windows reports for one still running.
    if (WaitForSingleObject(handle_, 0) != WAIT_OBJECT_0) return std::nullopt;
    return wait();
}

void Process::stop() const {
    TerminateProcess(handle_, 1);
    // TerminateProcess may return before the program is gone, so its end is awaited.
    WaitForSingleObject(handle_, INFINITE);
}

std::wstring program_command_line(const std::wstring& program, const std::wstring& arguments) {
    // The quotes keep a path with blanks together as argv[0].
    std::wstring line = L"\"" + program + L"\"";
    if (!arguments.empty() && arguments.front() != L' ' && arguments.front() != L'\t') line += L' ';
    return line + arguments;
}

Process start_program(const std::wstring& program, const std::wstring& arguments) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Given explicitly, so that an engine built as a window program writes
    // its messages where the adapter's go.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    Surroundings own;
    return create(program, arguments, startup, own);
}

std::optional<Captured> run_captured(const std::wstring& program, const std::wstring& arguments,
                                     Surroundings surroundings) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherited, 0)) return std::nullopt;
    // Only the write end is for the child; the read end stays with the adapter.
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    // As standard input, NUL gives the child an end of file at once, so it takes no keys from the
    // player.
    const HANDLE nothing =
        CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nothing;
    startup.hStdOutput = write_end;
    startup.hStdError = write_end;
    const Process process = create(program, arguments, startup, surroundings);
    // The adapter's copy must be closed before reading: ReadFile reports the end of the pipe only
    // when no write handle is left, and the loop below would hang.
    CloseHandle(write_end);
    if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
    if (!process.started()) {
        CloseHandle(read_end);
        return std::nullopt;
    }
    // The output is read before the wait. The other way round, a child that fills the pipe would
    // block on its write while the adapter waits for it to end.
    Captured captured;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(read_end, buffer, sizeof buffer, &read, nullptr) && read > 0) captured.output.append(buffer, read);
    CloseHandle(read_end);
    captured.status = process.wait();
    return captured;
}

}  // namespace kstrlhop::adapters
