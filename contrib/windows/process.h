// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Starting the engine: by its path, with the text of its arguments exactly
// as given, the adapter's standard handles, environment and current folder.

#include <windows.h>

#include <optional>
#include <string>

namespace kstrlhop::adapters {

// A started program; its handle is closed with the object.
class Process {
public:
    Process() = default;
    explicit Process(HANDLE handle) : handle_(handle) {}
    ~Process();
    Process(Process&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Process& operator=(Process&& other) noexcept;

    bool started() const { return handle_ != nullptr; }
    HANDLE handle() const { return handle_; }
    // Waits until it ends; its exit status.
    unsigned long wait() const;
    // Its exit status once it has ended; nothing while it runs.
    std::optional<unsigned long> ended() const;
    // Ends it at once (a hosted game nobody joins).
    void stop() const;

private:
    HANDLE handle_ = nullptr;
};

// Starts `program` as `"program" arguments` (the arguments' text as it is:
// blanks in front of it are its own). Not started: GetLastError() says why.
Process start_program(const std::wstring& program, const std::wstring& arguments);

struct Captured {
    unsigned long status = 0;
    std::string output;  // standard output and error together, as written
};

// Where a captured run runs: empty, the adapter's own environment and
// current folder; else the block CreateProcessW takes with
// CREATE_UNICODE_ENVIRONMENT, and the folder.
struct Surroundings {
    std::wstring environment;
    std::wstring folder;
};

// Runs `program` with `arguments`, standard input from nothing and its
// output captured; nothing when it cannot be started.
std::optional<Captured> run_captured(const std::wstring& program, const std::wstring& arguments,
                                     Surroundings surroundings = {});

// The command line CreateProcessW gets.
std::wstring program_command_line(const std::wstring& program, const std::wstring& arguments);

}  // namespace kstrlhop::adapters
